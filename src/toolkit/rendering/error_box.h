#pragma once

#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

// The error display: fills the space it is given (a small box when
// unbounded) with a red background and the message in yellow, as the
// toolkit's debug look has it.
class RenderErrorBox : public RenderBox {
public:
    explicit RenderErrorBox(QString message) : m_message(std::move(message)) {}
    QString typeName() const override { return QStringLiteral("RenderErrorBox"); }
    const QString &message() const { return m_message; }
    bool sizedByParent() const override { return true; }
    bool hitTestSelf(const Offset &) override { return true; }
    void paint(PaintingContext &context, const Offset &offset) override;

    static constexpr double kMinimumWidth = 100000;
    static constexpr double kMinimumHeight = 100000;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override
    {
        return constraints.constrain(Size(kMinimumWidth, kMinimumHeight));
    }
    double computeMaxIntrinsicWidth(double) override { return kMinimumWidth; }
    double computeMaxIntrinsicHeight(double) override { return kMinimumHeight; }

private:
    QString m_message;
};

} // namespace brevane::toolkit
