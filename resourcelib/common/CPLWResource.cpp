#include "CPLWResource.h"
#include "PackageBundle.h"
#include "PngDecoder.h"
#include "StrictUtf8.h"
#include "SystemFiles.h"
#include "XmlNestingLimit.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace
{
const char* const textAttribute = "Text";

const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& name)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

juce::String attributeIgnoringCase (const juce::XmlElement& element, const juce::String& name)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (element.getAttributeName (i).equalsIgnoreCase (name))
            return element.getAttributeValue (i);

    return {};
}

bool isSurrogate (int unit, int first) { return unit >= first && unit < first + 0x400; }

/** UTF-16 text after its byte-order mark, up to the first NUL; false when it is no whole
    UTF-16 text (an odd byte count, a surrogate without its partner). */
bool decodeUtf16 (const unsigned char* bytes, int count, bool bigEndian, juce::String& text)
{
    if (count % 2 != 0)
        return false;

    std::vector<juce::CharPointer_UTF16::CharType> units;

    for (int i = 0; i < count; i += 2)
    {
        const auto unit = bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);

        if (unit == 0)
            break;

        units.push_back ((juce::CharPointer_UTF16::CharType) unit);
    }

    for (size_t i = 0; i < units.size(); ++i)
    {
        const auto unit = (int) (juce::uint16) units[i];

        if (isSurrogate (unit, 0xdc00))
            return false;

        if (isSurrogate (unit, 0xd800) && (++i == units.size() || ! isSurrogate ((juce::uint16) units[i], 0xdc00)))
            return false;
    }

    units.push_back (0);
    text = juce::String (juce::CharPointer_UTF16 (units.data()));
    return true;
}

/** The text of a table file as editors save it: UTF-8 with or without a byte-order mark, or
    UTF-16 (either byte order) with its mark; a NUL ends it. False for anything else. */
bool decodeText (const unsigned char* bytes, int count, juce::String& text)
{
    if (count >= 2 && ((bytes[0] == 0xff && bytes[1] == 0xfe) || (bytes[0] == 0xfe && bytes[1] == 0xff)))
        return decodeUtf16 (bytes + 2, count - 2, bytes[0] == 0xfe, text);

    if (count >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
    {
        bytes += 3;
        count -= 3;
    }

    // Bytes that are not UTF-8 are no text to parse (and the decoder would read past them, or
    // read an overlong form as another character).
    const auto* utf8 = reinterpret_cast<const char*> (bytes);
    const auto length = (int) (std::find (utf8, utf8 + count, '\0') - utf8);

    if (! StrictUtf8::isValid (utf8, (size_t) length))
        return false;

    text = juce::String::fromUTF8 (utf8, length);
    return true;
}

/** The parser expands the entities that a document type declares, recursively and without a
    bound, and no table needs one. It reads a declaration only before the first element, after
    any comments and instructions; refusing the word anywhere, in any case, needs no copy of
    those rules and costs no real table anything. */
bool declaresDocumentType (const juce::String& text)
{
    return text.containsIgnoreCase ("<!DOCTYPE");
}
} // namespace

CPLWResource::CPLWResource()
    : CPLWResource (&PackageBundle::getMainBundle())
{
}

CPLWResource::CPLWResource (const PackageBundle* bundle)
    : m_pBundle (bundle)
{
    m_pLocalizedStrings.reset (LoadXml ("LocalizableStrings", "xml"));

    if (m_pLocalizedStrings != nullptr)
        m_pEnglishStrings = LoadEnglishXml ("LocalizableStrings", "xml");
}

CPLWResource::~CPLWResource()
{
    m_pLocalizedStrings.reset();
    m_pEnglishStrings.reset();
    DisposeBuffer();
}

bool CPLWResource::HasResourcesFolder() const
{
    const auto& bundle = m_pBundle != nullptr ? *m_pBundle : PackageBundle::getMainBundle();
    return bundle.getResourcesFolder().isDirectory();
}

juce::Array<juce::File> CPLWResource::CopiesOf (const juce::String& name, const juce::String& type) const
{
    const auto& bundle = m_pBundle != nullptr ? *m_pBundle : PackageBundle::getMainBundle();
    return bundle.resourceFileCopies (name, type);
}

int CPLWResource::Load (const juce::String& name, const juce::String& type,
                        unsigned char* buffer, int bufferSize, int* outFileSize)
{
    // The most preferred copy; the empty file when there is none.
    return LoadFile (CopiesOf (name, type).getFirst(), buffer, bufferSize, outFileSize);
}

int CPLWResource::LoadFile (const juce::File& file, unsigned char* buffer, int bufferSize, int* outFileSize)
{
    int size = -1;
    int count = 0;
    const auto found = file == juce::File() ? std::nullopt : SystemFiles::sizeOf (file);

    if (found && *found <= INT_MAX)
    {
        size = (int) *found;

        if (size > 0 && buffer != nullptr && bufferSize > 0)
        {
            if (auto* stream = SystemFiles::openForReading (file))
            {
                count = (int) std::fread (buffer, 1, (size_t) juce::jmin (bufferSize, size), stream);
                std::fclose (stream);
            }
        }
    }

    if (outFileSize != nullptr)
        *outFileSize = size;

    return count;
}

juce::Image CPLWResource::LoadImage (const juce::String& name, const juce::String& type)
{
    const auto count = LoadIntoBuffer (CopiesOf (name, type).getFirst(), maximumImageFileSize);

    if (count <= 0)
        return {};

    return PngDecoder::decode (m_pBuffer.get(), (size_t) count, maximumImageSide);
}

juce::XmlElement* CPLWResource::LoadXml (const juce::String& name, const juce::String& type)
{
    // One damaged table leaves the texts of the next language in the user's order, not none.
    for (const auto& copy : CopiesOf (name, type))
        if (auto document = ParseXml (copy))
            return document.release();

    return nullptr;
}

std::unique_ptr<juce::XmlElement> CPLWResource::ParseXml (const juce::File& file)
{
    const auto count = LoadIntoBuffer (file, maximumTableSize);
    juce::String text;

    if (count <= 0 || ! decodeText (m_pBuffer.get(), count, text))
        return nullptr;

    if (declaresDocumentType (text) || ! XmlNestingLimit::isWithin (text))
        return nullptr;

    return juce::XmlDocument (text).getDocumentElement();
}

std::unique_ptr<juce::XmlElement> CPLWResource::LoadEnglishXml (const juce::String& name, const juce::String& type)
{
    for (const auto& copy : CopiesOf (name, type))
        if (copy.getParentDirectory().getFileName() == "en.lproj")
            return ParseXml (copy);

    return nullptr;
}

juce::String CPLWResource::GetLocalizedString (const juce::String& key) const
{
    const auto* entry = m_pLocalizedStrings != nullptr ? findChildIgnoringCase (*m_pLocalizedStrings, key) : nullptr;

    // A key the chosen table lacks is read in English rather than left blank.
    if (entry == nullptr && m_pEnglishStrings != nullptr)
        entry = findChildIgnoringCase (*m_pEnglishStrings, key);

    if (entry == nullptr)
        return {};

    // Cut before the line breaks are expanded, which takes time in proportion to the text's
    // length for each one: no raw text longer than this yields fewer characters than the limit.
    const auto enough = 2 * maximumTextLength + 1;
    return attributeIgnoringCase (*entry, textAttribute).substring (0, enough).replace ("##", "\n").substring (0, maximumTextLength);
}

void CPLWResource::DisposeBuffer()
{
    m_iBufferSize = 0;
    m_pBuffer.reset();
}

int CPLWResource::LoadIntoBuffer (const juce::File& file, int maximumSize)
{
    int size = -1;
    LoadFile (file, nullptr, 0, &size);

    if (size <= 0 || size > maximumSize || ! GrowBuffer (size))
        return 0;

    return LoadFile (file, m_pBuffer.get(), size, nullptr);
}

bool CPLWResource::GrowBuffer (int size)
{
    if (m_iBufferSize >= size)
        return true;

    DisposeBuffer();
    // A failed allocation leaves no buffer, and the load fails like a missing resource.
    m_pBuffer.reset (new (std::nothrow) unsigned char[(size_t) size]);

    if (m_pBuffer == nullptr)
        return false;

    m_iBufferSize = size;
    return true;
}
