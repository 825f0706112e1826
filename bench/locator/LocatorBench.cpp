// Times the construction of the installer locator on two media, an empty one (every
// candidate name is tested: 3,600 presence tests) and one holding every installer, against
// the floor: a bare stat() loop over the same candidate names. Prints both and their ratio.

#include "SetupFileUtil.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

const char* const patterns[] = { "Tonmere_%d_%d_%d", "ORLO_TESSAL_DRIVER_%d_%d_%d",
                                 "TonmereRecordingStudio_%d_%d_%d", "ORLO_Vio1_Driver_%d_%d_%d" };

constexpr int constructionsPerRound = 2;
constexpr int rounds = 200;

/** The full paths the search tries on medium, in its order, up to the first one present. */
std::vector<std::string> candidatePaths (const juce::File& medium)
{
    std::vector<std::string> paths;

    for (const auto* pattern : patterns)
    {
        bool found = false;

        for (int first = 9; first >= 1 && ! found; --first)
            for (int second = 9; second >= 0 && ! found; --second)
                for (int third = 9; third >= 0 && ! found; --third)
                {
                    char name[64];
                    std::snprintf (name, sizeof (name), pattern, first, second, third);
                    paths.push_back (medium.getChildFile (name).getFullPathName().toStdString());
                    struct stat info;
                    found = ::stat (paths.back().c_str(), &info) == 0;
                }
    }

    return paths;
}

double microsecondsSince (Clock::time_point start, int count)
{
    return std::chrono::duration<double, std::micro> (Clock::now() - start).count() / count;
}

double timeFloor (const std::vector<std::string>& paths)
{
    const auto start = Clock::now();

    for (int i = 0; i < constructionsPerRound; ++i)
    {
        for (const auto& path : paths)
        {
            struct stat info;
            ::stat (path.c_str(), &info);
        }
    }

    return microsecondsSince (start, constructionsPerRound);
}

double timeLocator (const TonmereSetup::LaunchEnvironment& environment)
{
    const auto start = Clock::now();

    for (int i = 0; i < constructionsPerRound; ++i)
        TonmereSetup::SetupFileUtil locator (environment);

    return microsecondsSince (start, constructionsPerRound);
}

/** Alternates the two loops so that both see the same machine load, and keeps the best
    round of each: other processes on the machine only ever make a round slower. */
void measure (const char* title, const juce::File& medium)
{
    TonmereSetup::LaunchEnvironment environment;
    environment.baseDirectory = medium;
    const auto paths = candidatePaths (medium);

    auto floorTime = std::numeric_limits<double>::max();
    auto locatorTime = std::numeric_limits<double>::max();

    for (int round = 0; round < rounds; ++round)
    {
        floorTime = std::min (floorTime, timeFloor (paths));
        locatorTime = std::min (locatorTime, timeLocator (environment));
    }

    std::printf ("%-26s %5zu names   stat() floor %9.1f us   locator %9.1f us   ratio %.2f\n",
                 title, paths.size(), floorTime, locatorTime, locatorTime / floorTime);
}

/** A medium holding every installer, each at one ordinary version. */
void fillMedium (const juce::File& medium)
{
    for (const auto* package : { "Tonmere_4_1_2/Tonmere 4.pkg",
                                 "ORLO_TESSAL_DRIVER_2_0_3/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver109.pkg",
                                 "ORLO_TESSAL5R/Tessal-5R Setting Tool.pkg",
                                 "TonmereRecordingStudio_1_5_0/Tonmere Recording Studio.pkg",
                                 "ORLO_Vio1_Driver_1_0_0/OrloExAudioDriver.pkg" })
    {
        const auto file = medium.getChildFile (package);
        file.getParentDirectory().createDirectory();
        file.create();
    }
}
}

int main()
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("orlo-locator-bench", {}, false);
    const auto emptyMedium = root.getChildFile ("empty");
    const auto fullMedium = root.getChildFile ("full");
    emptyMedium.createDirectory();
    fullMedium.createDirectory();
    fillMedium (fullMedium);

    std::printf ("Locator construction, best of %d rounds of %d constructions, per construction:\n",
                 rounds, constructionsPerRound);
    measure ("empty medium", emptyMedium);
    measure ("every installer present", fullMedium);

    root.deleteRecursively();
    return 0;
}
