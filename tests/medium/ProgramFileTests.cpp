/*
 * Inspects the built launcher with readelf and lists the packaged programs, to make sure that
 * symbols stay out of what is delivered and are kept in a debug file of the same build.
 */
#include "LauncherProcess.h"

#include <gtest/gtest.h>

namespace
{
juce::String readelf (const juce::StringArray& options, const juce::File& file)
{
    juce::StringArray command (ORLO_READELF);
    command.addArray (options);
    command.add (file.getFullPathName());
    const auto run = runCommand (command);
    // Does not stop the test: a failed call still returns its output to the caller.
    EXPECT_EQ (run.exitCode, 0) << run.output;
    return run.output;
}

juce::String buildIdOf (const juce::File& file)
{
    // Gives an empty string when the notes hold no build ID. Two files without one would therefore
    // compare equal, which is why the test also requires the program's ID not to be empty.
    return readelf ({ "--notes" }, file).fromFirstOccurrenceOf ("Build ID:", false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
}
} // namespace

TEST (ProgramFile, CarriesNoSymbolTablesButNamesTheDebugFileBesideItThatHasThem)
{
    const juce::File program (ORLO_LAUNCHER);
    const auto debugFile = program.getSiblingFile (program.getFileName() + ".debug");

    const auto sections = readelf ({ "--sections", "--wide" }, program);
    EXPECT_FALSE (sections.contains (".symtab")) << sections;
    EXPECT_TRUE (readelf ({ "--string-dump=.gnu_debuglink" }, program).contains (debugFile.getFileName()));

    ASSERT_TRUE (debugFile.existsAsFile());
    EXPECT_TRUE (readelf ({ "--sections", "--wide" }, debugFile).contains (".symtab"));
    EXPECT_TRUE (readelf ({ "--symbols", "--wide" }, debugFile).contains (" main\n"));
    // A crash report names the build by this number; the debug file must be of the same build.
    EXPECT_FALSE (buildIdOf (program).isEmpty());
    EXPECT_EQ (buildIdOf (debugFile), buildIdOf (program));
}

TEST (ProgramFile, ThePackageHoldsTheProgramWithoutItsDebugFile)
{
    const juce::File programs (ORLO_PACKAGE_PROGRAMS);
    EXPECT_TRUE (programs.getChildFile (juce::File (ORLO_LAUNCHER).getFileName()).existsAsFile());

    // Looks only at files directly in the folder, not in subfolders.
    for (const auto& file : programs.findChildFiles (juce::File::findFiles, false))
        EXPECT_FALSE (file.hasFileExtension ("debug")) << file.getFullPathName();
}
