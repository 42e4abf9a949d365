#include "models/paint/vyk_painter.h"

#include "common/app_exception.h"
#include "models/vyk_ui_core/component/component_model.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace brevane {

VykPainter *VykPainter::of(Component &component)
{
    return dynamic_cast<VykPainter *>(&component);
}

Json VykPainter::paintObjectsJson() const
{
    Json list = Json::array();
    for (const auto &object : *paintObjects)
        if (object)
            list.push_back(object->toJson());
    return list;
}

PaintObjPtr VykPainter::paintObjFromBase64(const std::string &text)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
    std::optional<Json> json;
    // Each byte is one character of the document (its character code).
    if (decoded)
        json = parseJson(QString::fromLatin1(decoded.decoded).toStdString());
    if (!json || !json->is_object())
        throw AppException("A stored paint object is neither a document nor its base64 text.");
    return VykPaintObj::fromJson(*json);
}

void VykPainter::readPaintObjects(const Json &list)
{
    if (!list.is_array())
        return;
    PaintObjList read;
    for (const Json &entry : list)
        read.push_back(entry.is_string() ? paintObjFromBase64(entry.get<std::string>()) : VykPaintObj::fromJson(entry));
    paintObjects->insert(paintObjects->end(), read.begin(), read.end());
}

void VykPainter::copyPaintObjectsInto(VykPainter &copy, bool deepClone) const
{
    if (!deepClone) {
        copy.paintObjects = paintObjects;
        return;
    }
    // The copy's own list object, emptied and refilled.
    copy.paintObjects = std::make_shared<PaintObjList>();
    for (const auto &object : *paintObjects)
        if (object)
            copy.paintObjects->push_back(object->clone());
}

} // namespace brevane
