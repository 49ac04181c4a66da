#include "presets/QX_PresetMenu.h"

#include "io/FolderListing.h"
#include "presets/PresetPath.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace velmora
{

namespace
{
bool isSameOrInside (const juce::String& path, const juce::String& folder)
{
    return path == folder || juce::File (path).isAChildOf (juce::File (folder));
}

std::vector<FolderListing::Entry> sortedChildrenOf (const juce::File& folder)
{
    // Names that are not valid UTF-8 get their readable form, so they load,
    // save and delete like any other.
    auto children = FolderListing::list (folder, true);

    // Natural order ignoring case on every platform ("Lead 2" before "Lead 10"); folders are not put first.
    std::stable_sort (children.begin(), children.end(), [] (const FolderListing::Entry& a, const FolderListing::Entry& b)
    {
        return a.file.getFullPathName().compareNatural (b.file.getFullPathName(), false) < 0;
    });
    return children;
}
} // namespace

QX_PresetMenu::QX_PresetMenu (PresetDialogs& dialogsToUse) : dialogs (dialogsToUse)
{
    setName ("presetMenu");
    setEditableText (false);
    setJustificationType (juce::Justification::centred);
    setTextWhenNothingSelected ("Default");
    setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::buttonColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFFECECEC));
    setColour (juce::ComboBox::textColourId, juce::Colour (0xFFF0E9DE));
}

QX_PresetMenu::~QX_PresetMenu() = default;

juce::File QX_PresetMenu::rootFolderFile() const
{
    return juce::File::isAbsolutePath (rootFolder) ? juce::File (rootFolder) : juce::File();
}

void QX_PresetMenu::rescanPresets (const juce::File& folder)
{
    presetPaths.clear();
    presetNames.clear();
    rootFolder = folder.getFullPathName();

    juce::PopupMenu discarded;
    nextItemId = 0;
    scanFolder (folder, discarded);
}

void QX_PresetMenu::scanFolder (const juce::File& folder, juce::PopupMenu& menu)
{
    juce::StringArray foldersBeingListed;
    scanFolder (folder, menu, foldersBeingListed);
}

void QX_PresetMenu::scanFolder (const juce::File& folder, juce::PopupMenu& menu, juce::StringArray& foldersBeingListed)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    // A linked folder that leads back into the branch being listed would
    // recurse without end; it shows as an empty sub-menu instead.
    const auto realPath = PresetPath::realLocation (folder);
    if (foldersBeingListed.contains (realPath))
        return;
    foldersBeingListed.add (realPath);

    for (const auto& child : sortedChildrenOf (folder))
    {
        // Hidden entries are not the user's presets: a factory bank being
        // staged, a preset being written, or what a killed write left.
        if (child.name.startsWithChar ('.'))
            continue;

        if (child.isFolder)
        {
            // A linked folder that leads into the tree, or to a folder the
            // tree lies in (a link "up" to ".."), would list the tree again.
            if (child.isLink && leadsIntoTheTree (child.file))
                continue;

            juce::PopupMenu subMenu;
            scanFolder (child.file, subMenu, foldersBeingListed);

            // Added by hand: the framework would disable a sub-menu that has no items.
            juce::PopupMenu::Item item (child.name);
            item.subMenu = std::make_unique<juce::PopupMenu> (std::move (subMenu));
            item.isEnabled = true;
            menu.addItem (std::move (item));
        }
        else if (child.file.hasFileExtension (presetExtension))
        {
            const auto position = nextItemId++;
            const auto name = child.file.getFileNameWithoutExtension();
            menu.addItem (position + 1, name, true, position == currentIndex);

            if (position < presetNames.size())
            {
                presetNames.set (position, name);
                presetPaths.set (position, child.file.getFullPathName());
            }
            else
            {
                presetNames.add (name);
                presetPaths.add (child.file.getFullPathName());
            }
        }
    }

    foldersBeingListed.remove (foldersBeingListed.size() - 1);
}

bool QX_PresetMenu::leadsIntoTheTree (const juce::File& linkedFolder) const
{
    const auto target = PresetPath::realLocation (linkedFolder);
    const auto root = PresetPath::realLocation (rootFolderFile());
    return isSameOrInside (target, root) || isSameOrInside (root, target);
}

juce::PopupMenu QX_PresetMenu::buildPopupMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    nextItemId = 0;
    scanFolder (rootFolderFile(), menu);

    // Also above an empty list, where the framework's separator would be left out.
    juce::PopupMenu::Item separator;
    separator.isSeparator = true;
    menu.addItem (std::move (separator));
    menu.addItem (openFolderResult, openFolderText, true, false);
    menu.addItem (restoreFactoryResult, restoreFactoryText, true, false);
    return menu;
}

void QX_PresetMenu::showPopup()
{
    auto menu = buildPopupMenu();

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withMinimumWidth (getWidth())
                             .withMaximumNumColumns (maximumColumns)
                             .withStandardItemHeight (40)
                             .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards);

    menu.showMenuAsync (options, [safeThis = juce::Component::SafePointer<QX_PresetMenu> (this)] (int result)
    {
        if (auto* self = safeThis.getComponent())
            self->handlePopupResult (result);
    });
}

void QX_PresetMenu::handlePopupResult (int result)
{
    hidePopup();

    if (result > 0)
        selectPosition (result - 1);
    else if (result == openFolderResult)
        dialogs.revealFolder (rootFolderFile());
    else if (result == restoreFactoryResult && onRestoreFactoryPresets != nullptr)
        onRestoreFactoryPresets();
}

int QX_PresetMenu::previousPosition (int current, int count)
{
    if (current > count)
        return 0;
    return current <= 0 ? count - 1 : current - 1;
}

int QX_PresetMenu::nextPosition (int current, int count)
{
    if (current + 1 < count)
        return current < -1 ? count - 1 : current + 1;
    return 0;
}

void QX_PresetMenu::selectPreviousPreset()
{
    if (const auto position = previousPosition (currentIndex, presetPaths.size()); position >= 0)
        selectPosition (position);
}

void QX_PresetMenu::selectNextPreset()
{
    if (const auto position = nextPosition (currentIndex, presetPaths.size()); position >= 0)
        selectPosition (position);
}

void QX_PresetMenu::selectPosition (int position)
{
    currentIndex = position;
    showText (nameAt (position));
}

void QX_PresetMenu::showPosition (int position)
{
    currentIndex = position;
    setText (nameAt (position), juce::dontSendNotification);
}

void QX_PresetMenu::showUnlisted (const juce::String& name)
{
    currentIndex = -1;
    shownName = name;
    setText (shownName, juce::dontSendNotification);
}

void QX_PresetMenu::markPresetModified (bool modified)
{
    showsModified = modified;
    showText ((currentIndex >= 0 ? nameAt (currentIndex) : shownName) + (modified ? "*" : ""));
}

int QX_PresetMenu::positionOf (const juce::File& file) const
{
    return file == juce::File() ? -1 : presetPaths.indexOf (file.getFullPathName());
}

juce::String QX_PresetMenu::nameAt (int position) const
{
    return juce::isPositiveAndBelow (position, presetNames.size()) ? presetNames[position] : juce::String();
}

juce::String QX_PresetMenu::pathAt (int position) const
{
    return juce::isPositiveAndBelow (position, presetPaths.size()) ? presetPaths[position] : juce::String();
}

void QX_PresetMenu::showText (const juce::String& text)
{
    // The combo box notifies only when the text changes; the owner loads the
    // selected preset from that notification.
    setText (text, juce::sendNotificationAsync);
}

} // namespace velmora
