#include "KitSettings.h"

#include "CPLWResource.h"
#include "Resources/ImageResource.h"
#include "TableTypeface.h"

void KitSettings::apply (Tarvel::DefaultLookAndFeel& look)
{
    auto& resources = *CPLWSingleton<CPLWResource>::sm_pInstance;
    // The table's word for its language, unless the texts' own characters say otherwise: a
    // mistyped or missing word must not leave them in a face without their glyphs.
    juce::String sample;
    for (const auto* key : { "Setup_YourProduct", "Setup_SelectProduct", "Setup_InstallTessal", "Menu_Item_Exit",
                             "Button_Close", "Common_ErrorDialogTitle" })
        sample << resources.GetLocalizedString (key);

    const auto language = TableTypeface::languageFor (resources.GetLocalizedString ("Common_Language"), sample);

    // The language first: the typeface's faces are resolved for it from then on.
    look.setLanguage (language);
    look.setTextTypefaceName (TableTypeface::nameFor (TableTypeface::isJapanese (language)));
    look.setCloseButtonTitle (resources.GetLocalizedString ("Button_Close"));

    Tarvel::ImageResource::getInstance()->setImageSource ([] (const juce::String& name, const juce::String& type)
    {
        return CPLWSingleton<CPLWResource>::sm_pInstance->LoadImage (name, type);
    });
}
