#pragma once

#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Shown in place of a widget whose build failed. The builder can be
// replaced (the editor shows its own look).
class ErrorWidget : public LeafRenderObjectWidget {
public:
    using Builder = std::function<WidgetRef(const QString &message)>;

    explicit ErrorWidget(QString message) : m_message(std::move(message)) {}
    static WidgetRef make(const QString &message) { return std::make_shared<ErrorWidget>(message); }
    const QString &message() const { return m_message; }

    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;

    static const Builder &builder();
    // Sets the builder (an empty one restores the default); returns the old.
    static Builder setBuilder(Builder builder);

private:
    QString m_message;
};

} // namespace brevane::toolkit
