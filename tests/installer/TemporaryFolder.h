#pragma once

#include <juce_core/juce_core.h>

/** A fresh folder below the temporary directory, deleted with its contents at the end. */
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    const juce::File& getRoot() const noexcept { return m_root; }

    /** Creates the folder at relativePath, with its parents. */
    juce::File makeFolder (const juce::String& relativePath) const;
    /** Creates the file at relativePath, with its parents, holding content. */
    juce::File makeFile (const juce::String& relativePath, const juce::String& content = {}) const;

private:
    juce::File m_root;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemporaryFolder)
};
