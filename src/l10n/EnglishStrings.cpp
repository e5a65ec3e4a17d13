/*
 * Holds the English numbered strings that FindString returns when the loaded language file has no
 * String item with that number. The %s and %d placeholders and the \n line breaks are part of each
 * text.
 */
#include "l10n/Localization.h"

namespace l10n {

namespace {
// The texts stay word for word as they have always shipped: language files are keyed by them
// and translators have matched them.
constexpr NumberedString Table[] = {
    {32800, "Are you sure you want to exit Dayloom?"},
    {32803, "Load calendar data failed.\nContact our technical support if needed."},
    {32804, "Error occured when loading skin: \"%s\".\nContact our technical support if needed."},
    {32805, "Set desktop wallpaper failed.\nContact our technical support if needed."},
    {32807, "The new UI language setting will take effect next time you start the program."},
    {32851, "Save event failed.\nContact our technical support if needed."},
    {32852, "Event \"%s\" has been deleted."},
    {32853, "Start date should be earlier then end date."},
    {32854, "Please select a reminder sound file."},
    {32855, "Invalid recurrence pattern."},
    {32877, "Please select at least one event from the list."},
    {32878, "Are you sure to delete the selected event(s)?"},
    {32879, "Only one event can be modified one time."},
    {32880, "Initialize Microsoft Outlook application failed.\nMake sure you have outlook 2000 or higher "
            "installed.\n%s."},
    {32881, "Event(s) have been export to \"%s\" success."},
    {32882, "Error happen when try export event(s) to \"%s\"."},
    {32883, "\"%s\" have been import to events data success.\nClick \"Yes\" to view the log file."},
    {32884, "Error happen when try import \"%s\".\nPlease make sure the file is a valid events data.."},
    {32885, "Please select a data file."},
    {32900, "Please select a skin from the list."},
    {32901, "Skin \"%s\" will be deleted, are you sure?"},
    {32902, "Configuration of display style \"%s\" has been changed.\nDo you wish to save it?"},
    {32903, "Skin \"%s\" has been changed, do you wish to save it?"},
    {32950, "There is a new version of Dayloom.\n Do you like to go to Dayloom website to get it now?"},
    {32951, "You are using the latest version of Dayloom."},
    {32952, "Connect to Dayloom website failed.\nMake sure you have connected to internet."},
    {32981, "Plugin \"%s\" content has been updated success.\nUpdate time: %s."},
    {32982, "Get plugin \"%s\" content failed.\nError code: %d.\n\nMake sure you have connected to internet.\nContact "
            "our technical support if needed."},
};
} // namespace

// builtInString binary-searches this span with std::lower_bound, so rows must stay ascending by
// id. Looking up 32852 lands on its own row, while 32850 lands on 32851, whose id differs, and
// gives nothing. A row out of order can make a number that is present look absent. The span views
// the static array, so it stays valid for the whole run.
std::span<const NumberedString> BuiltInStrings() {
    return Table;
}

} // namespace l10n
