# Warnings on, and errors, for the project's own targets (not for JUCE itself).
function(orlo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                                             -Woverloaded-virtual -Werror)
endfunction()
