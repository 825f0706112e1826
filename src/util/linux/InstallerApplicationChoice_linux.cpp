#include "InstallerApplicationChoice.h"

#include <juce_core/juce_core.h>

namespace TonmereSetup
{
namespace
{
/** Archive managers and file managers only show what a package holds: someone who sees the
    inside of a package takes that for the installation. */
const juce::StringArray onlyShowsInside { "Archiving", "FileManager" };
const juce::StringArray installs { "System", "PackageManager" };

/** The file's own type where it can be read; else (a package not there yet) the name's. */
juce::String contentTypeOf (const Gio& gio, GFile* package, GCancellable* cancellable)
{
    const Gio::Reference<GFileInfo> info { gio.queryInfo (package, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                          G_FILE_QUERY_INFO_NONE, cancellable, nullptr) };

    if (info.get() != nullptr)
        if (const auto* type = gio.infoContentType (info.get()))
            return juce::CharPointer_UTF8 (type);

    auto* name = gio.basename (package);
    auto* guessed = gio.contentTypeGuess (name, nullptr, 0, nullptr);
    const juce::String type (juce::CharPointer_UTF8 (guessed != nullptr ? guessed : ""));
    gio.free (guessed);
    gio.free (name);
    return type;
}

/** The categories of the application's desktop file; none for one the user registered bare. */
juce::StringArray categoriesOf (const Gio& gio, GAppInfo* application)
{
    if (! gio.instanceIsA (reinterpret_cast<GTypeInstance*> (application), gio.desktopAppInfoType()))
        return {};

    const auto* categories = gio.desktopCategories (reinterpret_cast<GDesktopAppInfo*> (application));
    return juce::StringArray::fromTokens (juce::CharPointer_UTF8 (categories != nullptr ? categories : ""), ";", {});
}

bool filedAsAnyOf (const juce::StringArray& categories, const juce::StringArray& wanted)
{
    for (const auto& category : wanted)
        if (categories.contains (category))
            return true;

    return false;
}

GAppInfo* firstRecommendedInstaller (const Gio& gio, const gchar* type)
{
    auto* recommended = gio.recommendedForType (type);
    GAppInfo* chosen = nullptr;

    for (auto* item = recommended; item != nullptr && chosen == nullptr; item = item->next)
    {
        auto* application = static_cast<GAppInfo*> (item->data);
        const auto categories = categoriesOf (gio, application);

        if (filedAsAnyOf (categories, installs) && ! filedAsAnyOf (categories, onlyShowsInside))
            chosen = static_cast<GAppInfo*> (gio.objectRef (application));
    }

    gio.listFreeFull (recommended, gio.objectUnref);
    return chosen;
}
} // namespace

GAppInfo* chooseInstallerApplication (const Gio& gio, GFile* package, GCancellable* cancellable)
{
    const auto type = contentTypeOf (gio, package, cancellable);

    if (type.isEmpty())
        return nullptr;

    auto* chosen = gio.defaultForType (type.toRawUTF8(), FALSE);

    if (chosen != nullptr && filedAsAnyOf (categoriesOf (gio, chosen), onlyShowsInside))
    {
        gio.objectUnref (chosen);
        chosen = nullptr;
    }

    if (chosen == nullptr)
        chosen = firstRecommendedInstaller (gio, type.toRawUTF8());

    return chosen;
}

} // namespace TonmereSetup
