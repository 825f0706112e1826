/*
 * Publishes a combo box's choices to ATK as one menu object with an object for each item, where
 * menuIndex stands for the menu in calls that take an index. The menu is made at once and items on
 * first request, and they are held until the list is destroyed. Answers are read from the combo
 * box at each call and become empty once m_comboBox is null. publishChanges compares the selection
 * with the last one announced and tells ATK the difference.
 */
#include "AccessibleChoiceList.h"

#include "AccessibleObjectClass.h"

namespace Tarvel
{

// Starting from the current selection keeps the first publishChanges from announcing a choice that
// was already made.
AccessibleChoiceList::AccessibleChoiceList (const AtkLibrary& library, AtkObject& comboBoxObject, juce::ComboBox& comboBox)
    : m_atk (library),
      m_comboBoxObject (comboBoxObject),
      m_comboBox (&comboBox),
      m_publishedSelection (comboBox.getSelectedItemIndex())
{
    m_menu = AccessibleObjectClass::createChoiceObject (m_atk, *this, menuIndex);
}

AccessibleChoiceList::~AccessibleChoiceList()
{
    for (auto& [index, item] : m_items)
        AccessibleObjectClass::release (item);

    AccessibleObjectClass::release (m_menu);
}

int AccessibleChoiceList::getNumItems() const
{
    return m_comboBox != nullptr ? m_comboBox->getNumItems() : 0;
}

AtkObject* AccessibleChoiceList::itemObject (int index)
{
    // Tested before the lookup, which would otherwise add an entry for a bad index; -1, meaning no
    // selection, ends here as null.
    if (! juce::isPositiveAndBelow (index, getNumItems()))
        return nullptr;

    auto& item = m_items[index];

    if (item == nullptr)
        item = AccessibleObjectClass::createChoiceObject (m_atk, *this, index);

    return item;
}

//==============================================================================
int AccessibleChoiceList::getSelectionCount() const
{
    return m_comboBox != nullptr && m_comboBox->getSelectedItemIndex() >= 0 ? 1 : 0;
}

AtkObject* AccessibleChoiceList::getSelectedItem()
{
    return m_comboBox != nullptr ? itemObject (m_comboBox->getSelectedItemIndex()) : nullptr;
}

bool AccessibleChoiceList::isItemSelected (int index) const
{
    // Without the test for a negative index, -1 would count as selected whenever nothing is.
    return m_comboBox != nullptr && index >= 0 && m_comboBox->getSelectedItemIndex() == index;
}

bool AccessibleChoiceList::select (int index)
{
    if (! juce::isPositiveAndBelow (index, getNumItems()))
        return false;

    // Runs later on the message thread, so true means the request was queued, not that the
    // selection has changed. The box is tested again because it may be gone by then.
    juce::MessageManager::callAsync ([comboBox = m_comboBox, index]
    {
        if (comboBox != nullptr)
            comboBox->setSelectedItemIndex (index);
    });

    return true;
}

void AccessibleChoiceList::publishChanges()
{
    const auto now = m_comboBox != nullptr ? m_comboBox->getSelectedItemIndex() : -1;
    // Going from 2 to 0 takes the state from item 2, gives it to item 0 and then emits the signal;
    // a side that is -1 has no item and is skipped.
    const auto before = std::exchange (m_publishedSelection, now);

    if (now == before)
        return;

    if (auto* item = itemObject (before))
        m_atk.notifyStateChange (item, ATK_STATE_SELECTED, FALSE);

    if (auto* item = itemObject (now))
        m_atk.notifyStateChange (item, ATK_STATE_SELECTED, TRUE);

    m_atk.signalEmitByName (&m_comboBoxObject, "selection-changed");
}

//==============================================================================
const char* AccessibleChoiceList::getName (int index)
{
    // Kept in a member so that the returned pointer outlives this call; the next getName replaces
    // the text.
    m_nameReturned = index != menuIndex && m_comboBox != nullptr ? m_comboBox->getItemText (index).toStdString()
                                                                 : std::string();
    return m_nameReturned.c_str();
}

AtkRole AccessibleChoiceList::getRole (int index) const
{
    return index == menuIndex ? ATK_ROLE_MENU : ATK_ROLE_MENU_ITEM;
}

AtkStateSet* AccessibleChoiceList::createStateSet (int index) const
{
    auto* states = m_atk.stateSetNew();

    for (auto state : { ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE })
        m_atk.stateSetAddState (states, state);

    if (index != menuIndex)
        m_atk.stateSetAddState (states, ATK_STATE_SELECTABLE);

    if (isItemSelected (index))
        m_atk.stateSetAddState (states, ATK_STATE_SELECTED);

    return states;
}

int AccessibleChoiceList::getNumChildren (int index) const
{
    return index == menuIndex ? getNumItems() : 0;
}

AtkObject* AccessibleChoiceList::getChild (int index, int childIndex)
{
    return index == menuIndex ? itemObject (childIndex) : nullptr;
}

AtkObject* AccessibleChoiceList::getParentObject (int index) const
{
    return index == menuIndex ? &m_comboBoxObject : m_menu;
}

int AccessibleChoiceList::getIndexInParent (int index) const
{
    // The menu is the only child: choice lists are made for combo boxes whose text cannot be
    // edited, which publish no children of their own.
    return index == menuIndex ? 0 : index;
}

} // namespace Tarvel
