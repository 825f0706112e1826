#pragma once

#include "CPLWResource.h"
#include "PackageBundle.h"

#include <memory>

/** A throw-away package: a Resources folder in a temporary directory, its files written by
    the test, and a resource manager reading it. */
class FixturePackage
{
public:
    explicit FixturePackage (juce::StringArray localisations = { "en" });
    ~FixturePackage();

    juce::File write (const juce::String& relativePath, const juce::MemoryBlock& bytes) const;
    juce::File write (const juce::String& relativePath, const juce::String& text) const;

    /** A string table holding the given entries markup inside a root element. */
    juce::File writeTable (const juce::String& entries, const juce::String& localisation = "en") const;

    /** A resource manager reading this package; it loads the table on construction. */
    std::unique_ptr<CPLWResource> open() const;

    /** Makes a fresh resource manager on this package the shared instance, as the application
        does, until this package is destroyed (or shared again after a new table). */
    CPLWResource& share();

    const juce::File& resources() const noexcept { return m_resources; }

private:
    juce::TemporaryFile m_root;
    juce::File m_resources;
    PackageBundle m_bundle;
    std::unique_ptr<CPLWResource> m_shared;
    CPLWResource* m_previousInstance = nullptr;
};
