#pragma once

#include "FixturePackage.h"

/** A string table in which each key of the installer boxes reads "text of <key> {package}"
    (the box that names its package puts the name in place of "{package}"), serving as the
    shared resource manager's table while the fixture lives. */
class StringTableFixture
{
public:
    StringTableFixture();
    ~StringTableFixture();

    static juce::String textOf (const juce::String& key);

private:
    FixturePackage m_package { juce::StringArray() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringTableFixture)
};
