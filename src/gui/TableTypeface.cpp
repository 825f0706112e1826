#include "TableTypeface.h"

#include "CPLWResource.h"

bool TableTypeface::isJapanese()
{
    return CPLWSingleton<CPLWResource>::sm_pInstance->GetLocalizedString ("Common_Language") == "ja";
}

juce::String TableTypeface::nameFor (bool japanese)
{
    return japanese ? "Hiragino Maru Gothic Pro" : "Helvetica";
}
