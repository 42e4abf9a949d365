#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace brevane::toolkit {

// Registers the fonts the toolkit measures with (Roboto, the default family,
// and the Material icon font) so text lays out the same on every machine.
class FontLoader {
public:
    // Loads the bundled fonts once per process; later calls are free.
    // Returns false when any of them could not be read (the toolkit then
    // falls back to what the system offers and logs the file).
    static bool ensureLoaded();
    // Registers one font file; returns its family names, empty when the
    // file is missing or not a font.
    static QStringList loadFile(const QString &path);
    // The family text falls back to when Roboto is missing.
    static QString defaultFamily();
    static QString iconFamily();

    static const QString kRobotoDirectory;
    static const QString kMaterialIconsFile;
};

} // namespace brevane::toolkit
