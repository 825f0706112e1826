#pragma once

#include <juce_core/juce_core.h>

/** A throw-away installation medium: the built launcher inside "ORLO Setup.app", the shipped
    string tables (or the test's own), and whatever installer folders the test adds. */
class FixtureMedium
{
public:
    /** mediumFolderName may hold characters that a path must survive. */
    explicit FixtureMedium (const juce::String& mediumFolderName = "medium");
    ~FixtureMedium();

    const juce::File& root() const noexcept { return m_root; }
    juce::File launcher() const;
    juce::File resources() const;

    /** Copies the shipped tables and title-bar pictures into the package. */
    void addShippedResources() const;
    /** Writes bytes as the string table of one localisation. */
    void writeTable (const juce::String& localisation, const juce::MemoryBlock& bytes) const;
    /** Creates a file (and its folders) below the medium's root. */
    juce::File addFile (const juce::String& relativePath, const juce::String& content = "package") const;

private:
    juce::File m_base;
    juce::File m_root;
};
