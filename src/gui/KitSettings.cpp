#include "KitSettings.h"

#include "CPLWResource.h"
#include "Resources/ImageResource.h"
#include "TableTypeface.h"

void KitSettings::apply (Tarvel::DefaultLookAndFeel& look)
{
    auto& resources = *CPLWSingleton<CPLWResource>::sm_pInstance;
    const auto language = resources.GetLocalizedString ("Common_Language");

    // The language first: the typeface's faces are resolved for it from then on.
    look.setLanguage (language);
    look.setTextTypefaceName (TableTypeface::nameFor (TableTypeface::isJapanese (language)));
    look.setCloseButtonTitle (resources.GetLocalizedString ("Button_Close"));

    Tarvel::ImageResource::getInstance()->setImageSource ([] (const juce::String& name, const juce::String& type)
    {
        return CPLWSingleton<CPLWResource>::sm_pInstance->LoadImage (name, type);
    });
}
