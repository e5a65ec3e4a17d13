#include "l10n/Localization.h"

#include "core/LanguageId.h"
#include "platform/Folders.h"
#include "platform/Trace.h"
#include "xml/XmlDocument.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <memory>

namespace l10n {

namespace {

const QString DefaultFontName = QStringLiteral("Arial");
constexpr int DefaultFontSize = 8;
// Beyond this a size is a typo, and a dialog set in it would not fit on any screen.
constexpr int LargestFontSize = 72;

struct State {
    std::unique_ptr<xml::Document> document;
    pugi::xml_node menu;
    pugi::xml_node dialog;
    // Text is asked for every event read and every recurrence sentence: no XPath per lookup.
    QHash<QString, QString> texts;
    QHash<QString, QString> strings;
    QString fontName;
    int fontSize = 0;
    int language = English;
};

State& state() {
    static State instance;
    return instance;
}

// The first Item of each id that has a name wins, as the first match of an XPath lookup would.
// An empty name counts as none: a blank label or message is never what a translator meant.
QHash<QString, QString> readItems(const pugi::xml_node& group) {
    QHash<QString, QString> items;
    for (const pugi::xml_node item : group.children("Item")) {
        const pugi::xml_attribute id = item.attribute("id");
        const char* name = item.attribute("name").value();
        if (!id || !*name)
            continue;
        const QString key = xml::toQString(id.value());
        if (!items.contains(key))
            items.insert(key, xml::toQString(name));
    }
    return items;
}

// Read as the C library reads a number: leading digits count, anything after them does not.
int leadingInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end] >= u'0' && trimmed[end] <= u'9')
        ++end;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 0;
}

std::optional<QString> groupItem(const pugi::xml_node& group, const QString& key, const QString& id) {
    const pugi::xml_node item =
        xml::selectNode(group, "./*[name()=$key]/Item[@id=$id][@name!='']", {{"key", key}, {"id", id}});
    if (!item)
        return std::nullopt;
    return xml::attribute(item, "name");
}

std::optional<QString> builtInString(unsigned id) {
    const std::span<const NumberedString> table = BuiltInStrings();
    const auto found = std::lower_bound(table.begin(), table.end(), id,
                                        [](const NumberedString& entry, unsigned value) { return entry.id < value; });
    if (found == table.end() || found->id != id)
        return std::nullopt;
    return QString::fromUtf8(found->english);
}

} // namespace

bool Start(int languageId, const QString& applicationKey) {
    Release();
    // Settings edited by hand can hold anything; a LANGID is 16 bits and never negative.
    if (languageId <= 0 || languageId > 0xFFFF)
        languageId = userDefaultLanguageId();

    const QString path = ProgramFolder() + QStringLiteral("lang/") + FileName(languageId);
    if (!QFileInfo(path).isFile()) {
        trace("l10n::Start->No language file %s.", qUtf8Printable(path));
        return false;
    }
    auto document = std::make_unique<xml::Document>();
    const xml::LoadStatus status = document->loadFile(path);
    if (!status.ok) {
        trace("l10n::Start->Load %s failed: %s.", qUtf8Printable(path), qUtf8Printable(status.message));
        return false;
    }
    const pugi::xml_node application =
        xml::selectNode(document->doc(), "//Language/*[name()=$key]", {{"key", applicationKey}});
    if (!application) {
        trace("l10n::Start->No element %s in %s.", qUtf8Printable(applicationKey), qUtf8Printable(path));
        return false;
    }

    State& s = state();
    s.menu = application.child("Menu");
    s.dialog = application.child("Dialog");
    s.texts = readItems(application.child("Text"));
    s.strings = readItems(application.child("String"));

    const pugi::xml_node font = xml::selectNode(document->doc(), "/Language/Font");
    const QString face = font ? xml::text(font).trimmed() : QString();
    s.fontName = face.isEmpty() ? DefaultFontName : face;
    const pugi::xml_node size = xml::selectNode(document->doc(), "/Language/FontSize");
    const int points = size ? leadingInteger(xml::text(size)) : DefaultFontSize;
    s.fontSize = points > 0 && points <= LargestFontSize ? points : 0;

    s.document = std::move(document);
    s.language = languageId;
    trace("l10n::Start->Success, %s.", qUtf8Printable(path));
    return true;
}

void Release() {
    state() = State();
}

QString Text(const QString& english) {
    return state().texts.value(english, english);
}

QString Text(const QString& english, const QString& fallback) {
    return state().texts.value(english, fallback);
}

QString String(unsigned id) {
    return FindString(id).value_or(QString());
}

std::optional<QString> FindString(unsigned id) {
    const State& s = state();
    const auto translated = s.strings.constFind(QString::number(id));
    if (translated != s.strings.constEnd())
        return *translated;
    return builtInString(id);
}

std::optional<QString> MenuItemText(const QString& menuKey, const QString& itemKey) {
    return groupItem(state().menu, menuKey, itemKey);
}

std::optional<QString> DialogItemText(const QString& dialogKey, const QString& controlKey) {
    return groupItem(state().dialog, dialogKey, controlKey);
}

int CurrentLanguage() {
    return state().language;
}

QString FontName() {
    return state().fontName;
}

int FontSize() {
    return state().fontSize;
}

} // namespace l10n
