#pragma once

#include "TemporaryFolder.h"

#include <memory>

class CPLWResource;
class PackageBundle;

/** A string table in which each key of the installer boxes reads "text of <key>", serving
    as the shared resource manager's table while the fixture lives. */
class StringTableFixture
{
public:
    StringTableFixture();
    ~StringTableFixture();

    static juce::String textOf (const juce::String& key);

private:
    TemporaryFolder m_resources;
    std::unique_ptr<PackageBundle> m_bundle;
    std::unique_ptr<CPLWResource> m_resource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringTableFixture)
};
