#include "CPLWResource.h"
#include "XmlNestingLimit.h"

#include <new>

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
} // namespace

juce::Image CPLWResource::LoadImage (const juce::String& name, const juce::String& type)
{
    const auto count = LoadIntoBuffer (name, type);

    if (count <= 0)
        return {};

    return juce::ImageFileFormat::loadFrom (m_pBuffer.get(), (size_t) count);
}

juce::XmlElement* CPLWResource::LoadXml (const juce::String& name, const juce::String& type)
{
    const auto count = LoadIntoBuffer (name, type);

    if (count <= 0)
        return nullptr;

    // Bytes that are not UTF-8 are no text to parse (and the decoder would read past them).
    const auto* bytes = reinterpret_cast<const char*> (m_pBuffer.get());

    if (! juce::CharPointer_UTF8::isValidString (bytes, count))
        return nullptr;

    const auto text = juce::String::fromUTF8 (bytes, count);

    if (! XmlNestingLimit::isWithin (text))
        return nullptr;

    return juce::XmlDocument (text).getDocumentElement().release();
}

juce::String CPLWResource::GetLocalizedString (const juce::String& key) const
{
    if (m_pLocalizedStrings == nullptr)
        return {};

    const auto* entry = findChildIgnoringCase (*m_pLocalizedStrings, key);

    if (entry == nullptr)
        return {};

    return attributeIgnoringCase (*entry, textAttribute).replace ("##", "\n");
}

void CPLWResource::DisposeBuffer()
{
    m_iBufferSize = 0;
    m_pBuffer.reset();
}

int CPLWResource::LoadIntoBuffer (const juce::String& name, const juce::String& type)
{
    int size = -1;
    Load (name, type, nullptr, 0, &size);

    if (size <= 0 || ! GrowBuffer (size))
        return 0;

    return Load (name, type, m_pBuffer.get(), size, nullptr);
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
