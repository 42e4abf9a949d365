#include "toolkit/services/clipboard.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace brevane::toolkit {

void Clipboard::setData(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

std::optional<QString> Clipboard::getData()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

bool Clipboard::hasStrings()
{
    const auto text = getData();
    return text && !text->isEmpty();
}

} // namespace brevane::toolkit
