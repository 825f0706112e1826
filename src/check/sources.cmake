# The medium check: what every install button of a medium would do, without a window.
add_library(setup_check STATIC ${CMAKE_CURRENT_LIST_DIR}/MediumCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/ReportText.cpp)
target_include_directories(setup_check PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(setup_check PUBLIC setup_util)
orlo_warnings(setup_check)
