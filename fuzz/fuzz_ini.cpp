#include "platform/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini = IniFile::fromBytes(bytes);
    check(ini.ok());

    const QStringList sections = ini.sections();
    for (const QString& section : sections) {
        check(ini.contains(section));
        for (const QString& key : ini.keys(section)) {
            check(ini.contains(section, key));
            (void)ini.value(section, key);
            (void)ini.intValue(section, key);
            (void)ini.path(section, key);
        }
    }

    // Writing what was read and reading it again gives the same profile.
    const QByteArray once = ini.toBytes();
    check(IniFile::fromBytes(once).toBytes() == once);

    // Edit an existing key when there is one, else add one; the value comes from the input too.
    const QString section = sections.isEmpty() ? QStringLiteral("Fuzz") : sections.constLast();
    const QStringList keys = ini.keys(section);
    const QString key = keys.isEmpty() ? QStringLiteral("Fuzz Key") : keys.constLast();
    QString value = QString::fromUtf8(bytes.right(16));
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    if (ini.setValue(section, key, value)) {
        const IniFile back = IniFile::fromBytes(ini.toBytes());
        check(back.value(section, key) == value);
        check(back.sections() == ini.sections());
    }
    return 0;
}
