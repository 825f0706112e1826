#pragma once

#include "CPLWSingleton.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

class PackageBundle;

/** The application's resource manager: reads files of the application package (the copy
    localised for the user's language preferred), decodes images, parses XML and answers
    look-ups in the localised string table that it loads at construction. */
class CPLWResource : public CPLWSingleton<CPLWResource>
{
public:
    /** A string table of a few dozen texts is a few kilobytes; a larger file is a broken
        table and is not read at all. */
    static constexpr int maximumTableSize = 4 * 1024 * 1024;
    /** The kit's pictures are small icons: a larger file, or a picture wider or higher than
        this, is no picture and is neither read nor decoded. */
    static constexpr int maximumImageFileSize = 1024 * 1024;
    static constexpr int maximumImageSide = 1024;
    /** Longer than any text the window shows; a longer one is cut there, so that no table
        can make painting a label take seconds. */
    static constexpr int maximumTextLength = 1024;

    /** Reads the resources of the running application's package. */
    CPLWResource();
    /** Reads the resources of the given package; the bundle must outlive this object. */
    explicit CPLWResource (const PackageBundle* bundle);
    virtual ~CPLWResource();

    /** Reads up to bufferSize bytes of the resource into buffer (which may be null) and
        returns how many were read. outFileSize, when given, receives the file's size, or -1
        when the resource is missing or its size cannot be read. */
    int Load (const juce::String& name, const juce::String& type,
              unsigned char* buffer, int bufferSize, int* outFileSize);

    /** The PNG picture, or a null image when it is missing, damaged or too large. */
    juce::Image LoadImage (const juce::String& name, const juce::String& type);

    /** The root element of the parsed resource, owned by the caller; null on any failure. The
        text is UTF-8, with or without a byte-order mark, or UTF-16 with its mark. A copy that
        yields no document counts as missing: the next copy in the package's order is read. */
    juce::XmlElement* LoadXml (const juce::String& name, const juce::String& type);

    /** The table's text for key with "##" turned into line feeds; where the table lacks the
        key, the English table's text for it; else an empty string. At most maximumTextLength
        characters. */
    juce::String GetLocalizedString (const juce::String& key) const;

    /** False when the package's resources folder is gone (the program was copied alone). */
    bool HasResourcesFolder() const;

    void DisposeBuffer();

    /** Bytes held by the scratch buffer (0 while there is none). */
    int GetBufferSize() const noexcept { return m_iBufferSize; }

private:
    /** The package's copies of the resource, most preferred first. */
    juce::Array<juce::File> CopiesOf (const juce::String& name, const juce::String& type) const;
    /** Load for one file; the empty file is a missing resource. */
    static int LoadFile (const juce::File& file, unsigned char* buffer, int bufferSize, int* outFileSize);
    /** Reads the whole file into the scratch buffer; the count read, or 0 on failure or when
        the file is larger than maximumSize (then nothing is read). */
    int LoadIntoBuffer (const juce::File& file, int maximumSize);
    /** The document in the file, or null when it is none. */
    std::unique_ptr<juce::XmlElement> ParseXml (const juce::File& file);
    /** The English copy of the resource (in en.lproj), parsed; null when there is none. */
    std::unique_ptr<juce::XmlElement> LoadEnglishXml (const juce::String& name, const juce::String& type);
    bool GrowBuffer (int size);

    std::unique_ptr<juce::XmlElement> m_pLocalizedStrings;
    std::unique_ptr<juce::XmlElement> m_pEnglishStrings;
    std::unique_ptr<unsigned char[]> m_pBuffer;
    int m_iBufferSize = 0;
    const PackageBundle* m_pBundle = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CPLWResource)
};
