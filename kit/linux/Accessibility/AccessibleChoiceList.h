#pragma once

#include "AtkLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <string>

namespace Tarvel
{

/** The choices of a combo box as the menu that a GTK combo box holds: a menu object below the
    combo box's object, with a menu item per choice. A screen reader reads the current choice
    as the combo box's selection, and hears it as that selection changes. JUCE's own popup
    list exists only while it is open, so these objects are read from the combo box itself. */
class AccessibleChoiceList
{
public:
    /** The menu's index: every other index names an item. */
    static constexpr int menuIndex = -1;

    AccessibleChoiceList (const AtkLibrary& library, AtkObject& comboBoxObject, juce::ComboBox& comboBox);
    /** Announces the objects as defunct and gives up their references. */
    ~AccessibleChoiceList();

    AtkObject* getMenu() const noexcept { return m_menu; }

    //==============================================================================
    // The combo box's selection: the chosen item, or none.
    int getSelectionCount() const;
    AtkObject* getSelectedItem();
    bool isItemSelected (int index) const;
    /** Chooses the item later, from the message loop, as a click in the list would. */
    bool select (int index);

    /** Announces a choice that differs from the one announced last. */
    void publishChanges();

    //==============================================================================
    // What the menu (menuIndex) and its items answer.
    const char* getName (int index);
    AtkRole getRole (int index) const;
    AtkStateSet* createStateSet (int index) const;
    int getNumChildren (int index) const;
    AtkObject* getChild (int index, int childIndex);
    AtkObject* getParentObject (int index) const;
    int getIndexInParent (int index) const;

private:
    int getNumItems() const;
    AtkObject* itemObject (int index);

    const AtkLibrary& m_atk;
    AtkObject& m_comboBoxObject;
    juce::Component::SafePointer<juce::ComboBox> m_comboBox;
    AtkObject* m_menu = nullptr;
    std::map<int, AtkObject*> m_items;
    int m_publishedSelection = -1;
    std::string m_nameReturned;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccessibleChoiceList)
};

} // namespace Tarvel
