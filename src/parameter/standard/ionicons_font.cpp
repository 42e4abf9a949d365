#include "parameter/standard/icon_parameter.h"

#include "common/logger.h"

#include <QtCore/QByteArray>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>

namespace brevane {

namespace {
#include "parameter/standard/ionicons_font.inc"
} // namespace

bool ensureIoniconsFont()
{
    // Fonts can be registered only once the GUI application exists.
    static bool registered = false;
    if (registered || !QGuiApplication::instance())
        return registered;
    registered = true;
    const QByteArray font = QByteArray::fromBase64(
        QByteArray::fromRawData(kIoniconsFontBase64, qsizetype(sizeof(kIoniconsFontBase64) - 1)));
    const int id = QFontDatabase::addApplicationFontFromData(font);
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(kIoniconsFontFamily))
        debugPrint("The Ionicons font could not be registered; its icons show without glyphs");
    return registered;
}

} // namespace brevane
