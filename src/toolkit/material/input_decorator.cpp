#include "toolkit/material/input_decorator.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/theme.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace brevane::toolkit {

namespace {
constexpr auto kTransitionDuration = std::chrono::milliseconds(167);
constexpr double kFinalLabelScale = 0.75;
constexpr double kMinInteractiveDimension = 48.0;
constexpr double kSubtextGap = 4.0;

class DecorationParentData : public BoxParentData {
public:
    DecorationSlot slot = DecorationSlot::input;
};

// What the render object paints and how it places the label.
struct DecorationPaint {
    InputBorder border = InputBorder::none();
    std::optional<Color> fillColor;
    EdgeInsets contentPadding;
    double floatingLabelHeight = 0;
    double floatT = 0;        // 0 resting, 1 floating
    bool labelVisible = true; // false: a never-floating label over text
    bool centerInput = false;
    bool dense = false;
    bool operator==(const DecorationPaint &) const = default;
};

class RenderDecoration : public RenderBoxContainer {
public:
    QString typeName() const override { return QStringLiteral("RenderDecoration"); }
    std::vector<DecorationSlot> slots;
    DecorationPaint config;

    void setup(const std::vector<DecorationSlot> &s, const DecorationPaint &c)
    {
        const bool layoutChanged = s != slots || c.contentPadding != config.contentPadding
            || c.floatingLabelHeight != config.floatingLabelHeight || c.centerInput != config.centerInput
            || c.dense != config.dense || c.border.kind() != config.border.kind();
        slots = s;
        config = c;
        if (layoutChanged)
            markNeedsLayout();
        else
            markNeedsPaint();
    }

    void setupParentData(RenderObject *child) override
    {
        if (!dynamic_cast<DecorationParentData *>(child->parentData()))
            setParentDataOf(child, std::make_unique<DecorationParentData>());
    }

    RenderBox *childAt(DecorationSlot slot) const
    {
        for (std::size_t i = 0; i < children().size() && i < slots.size(); ++i)
            if (slots[i] == slot)
                return children()[i];
        return nullptr;
    }

    Size sizeFor(const BoxConstraints &constraints, bool dry)
    {
        auto measure = [&](RenderBox *child, const BoxConstraints &c) -> Size {
            if (!child)
                return Size(0, 0);
            if (dry)
                return child->getDryLayout(c);
            child->layout(c, true);
            return child->size();
        };
        const double maxWidth = constraints.maxWidth();
        const BoxConstraints loose(0, std::isfinite(maxWidth) ? maxWidth : kInfinity, 0, kInfinity);
        const EdgeInsets &pad = config.contentPadding;
        // Step 1: the parts beside the input.
        const Size icon = measure(childAt(DecorationSlot::icon), loose);
        const double iconWidth = icon.width() > 0 ? icon.width() + 16 : 0;
        const Size prefixIcon = measure(childAt(DecorationSlot::prefixIcon), loose);
        const Size suffixIcon = measure(childAt(DecorationSlot::suffixIcon), loose);
        const Size prefix = measure(childAt(DecorationSlot::prefix), loose);
        const Size suffix = measure(childAt(DecorationSlot::suffix), loose);
        const double containerWidth = std::isfinite(maxWidth) ? maxWidth - iconWidth : kInfinity;
        const double leftPad = prefixIcon.width() > 0 ? 0 : pad.left();
        const double rightPad = suffixIcon.width() > 0 ? 0 : pad.right();
        double inputWidth = std::isfinite(containerWidth)
            ? std::max(0.0, containerWidth - leftPad - rightPad - prefixIcon.width() - suffixIcon.width()
                                - prefix.width() - suffix.width())
            : kInfinity;
        const BoxConstraints inputConstraints(0, inputWidth, 0, kInfinity);
        const Size input = measure(childAt(DecorationSlot::input), inputConstraints);
        const Size hint = measure(childAt(DecorationSlot::hint), inputConstraints);
        const double labelMax = std::isfinite(containerWidth) ? std::max(0.0, containerWidth - leftPad - rightPad - prefixIcon.width() - suffixIcon.width()) : kInfinity;
        const Size label = measure(childAt(DecorationSlot::label), BoxConstraints(0, labelMax, 0, kInfinity));
        if (!std::isfinite(inputWidth))
            inputWidth = std::max(input.width(), hint.width());

        // Step 2: the container.
        const bool hasLabel = childAt(DecorationSlot::label) != nullptr;
        const double top = pad.top() + (hasLabel ? config.floatingLabelHeight : 0);
        const double contentHeight = std::max({input.height(), hint.height(), prefix.height(), suffix.height()});
        double containerHeight = top + contentHeight + pad.bottom();
        const double minHeight = config.dense ? 0 : kMinInteractiveDimension;
        containerHeight = std::max({containerHeight, minHeight, prefixIcon.height(), suffixIcon.height()});
        const double extra = containerHeight - (top + contentHeight + pad.bottom());
        const double inputTop = top + (config.centerInput ? extra / 2 : 0);
        const double width = std::isfinite(containerWidth)
            ? iconWidth + containerWidth
            : constraints.constrainWidth(iconWidth + leftPad + prefixIcon.width() + prefix.width() + inputWidth
                                         + suffix.width() + suffixIcon.width() + rightPad);

        // Step 3: the line under it.
        const double subtextWidth = std::max(0.0, width - iconWidth - pad.left() - pad.right());
        const Size counter = measure(childAt(DecorationSlot::counter), BoxConstraints(0, subtextWidth, 0, kInfinity));
        const Size helper = measure(childAt(DecorationSlot::helperError),
                                    BoxConstraints(0, std::max(0.0, subtextWidth - counter.width() - (counter.width() > 0 ? 16 : 0)), 0, kInfinity));
        const double subtextHeight = std::max(helper.height(), counter.height());
        const double height = containerHeight + (subtextHeight > 0 ? kSubtextGap + subtextHeight : 0);

        if (!dry) {
            m_containerRect = Rect(iconWidth, 0, width - iconWidth, containerHeight);
            double x = iconWidth;
            auto place = [](RenderBox *child, double cx, double cy) {
                if (child)
                    setChildOffset(child, Offset(cx, cy));
            };
            place(childAt(DecorationSlot::icon), 0, (containerHeight - icon.height()) / 2);
            place(childAt(DecorationSlot::prefixIcon), x, (containerHeight - prefixIcon.height()) / 2);
            x += prefixIcon.width() + leftPad;
            const double inputX = x + prefix.width();
            // Inline parts share the input's baseline.
            RenderBox *inputBox = childAt(DecorationSlot::input);
            const double baseline = inputBox ? inputBox->getDistanceToBaseline(TextBaseline::alphabetic).value_or(input.height()) : 0;
            auto alignBaseline = [&](RenderBox *child, double cx) {
                if (!child)
                    return;
                const double b = child->getDistanceToBaseline(TextBaseline::alphabetic).value_or(child->size().height());
                setChildOffset(child, Offset(cx, inputTop + baseline - b));
            };
            alignBaseline(childAt(DecorationSlot::prefix), x);
            place(inputBox, inputX, inputTop);
            alignBaseline(childAt(DecorationSlot::hint), inputX);
            alignBaseline(childAt(DecorationSlot::suffix), inputX + inputWidth);
            place(childAt(DecorationSlot::suffixIcon), width - suffixIcon.width(), (containerHeight - suffixIcon.height()) / 2);
            // The label rests on the input's baseline, inside the prefix, and
            // floats to the top (onto the outline's top edge).
            if (RenderBox *labelBox = childAt(DecorationSlot::label)) {
                const double labelBaseline = labelBox->getDistanceToBaseline(TextBaseline::alphabetic).value_or(label.height());
                m_restingLabel = Offset(inputX, inputTop + baseline - labelBaseline);
                m_floatingLabel = config.border.isOutline()
                    ? Offset(iconWidth + pad.left(), -label.height() * kFinalLabelScale / 2)
                    : Offset(iconWidth + prefixIcon.width() + leftPad, pad.top());
                m_labelWidth = label.width();
            }
            const double subtextTop = containerHeight + kSubtextGap;
            place(childAt(DecorationSlot::helperError), iconWidth + pad.left(), subtextTop);
            place(childAt(DecorationSlot::counter), width - pad.right() - counter.width(), subtextTop);
        }
        return constraints.constrain(Size(width, height));
    }

    void performLayout() override { setSize(sizeFor(constraints(), false)); }
    Size computeDryLayout(const BoxConstraints &c) override { return sizeFor(c, true); }
    double computeMinIntrinsicHeight(double width) override { return getDryLayout(BoxConstraints(0, width, 0, kInfinity)).height(); }
    double computeMaxIntrinsicHeight(double width) override { return computeMinIntrinsicHeight(width); }
    double computeMinIntrinsicWidth(double height) override { return computeMaxIntrinsicWidth(height); }
    double computeMaxIntrinsicWidth(double height) override
    {
        double w = config.contentPadding.left() + config.contentPadding.right();
        for (RenderBox *child : children())
            w += child->getMaxIntrinsicWidth(height);
        return w;
    }
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override
    {
        RenderBox *input = childAt(DecorationSlot::input);
        if (!input)
            return std::nullopt;
        return offsetBaseline(input->getDistanceToActualBaseline(baseline), childOffset(input).y());
    }

    QTransform labelTransform() const
    {
        const double t = config.floatT;
        const double scale = 1.0 + (kFinalLabelScale - 1.0) * t;
        const Offset at = m_restingLabel + (m_floatingLabel - m_restingLabel) * t;
        return QTransform::fromScale(scale, scale) * QTransform::fromTranslate(at.x(), at.y());
    }
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override
    {
        if (child == childAt(DecorationSlot::label)) {
            transform = labelTransform() * transform;
            return;
        }
        RenderBoxContainer::applyPaintTransform(child, transform);
    }

    void paint(PaintingContext &context, const Offset &offset) override
    {
        QPainter *painter = context.canvas().painter();
        const Rect container = m_containerRect.translated(offset);
        const InputBorder &border = config.border;
        const double r = border.radius();
        // Fill first.
        if (config.fillColor && config.fillColor->alpha() > 0) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(config.fillColor->toQColor());
            QPainterPath path;
            if (border.isOutline())
                path.addRoundedRect(container, r, r);
            else {
                // Only the top corners are rounded over an underline.
                path.moveTo(container.bottomLeft());
                path.lineTo(container.left(), container.top() + r);
                path.arcTo(QRectF(container.left(), container.top(), 2 * r, 2 * r), 180, -90);
                path.lineTo(container.right() - r, container.top());
                path.arcTo(QRectF(container.right() - 2 * r, container.top(), 2 * r, 2 * r), 90, -90);
                path.lineTo(container.bottomRight());
                path.closeSubpath();
            }
            painter->drawPath(path);
            painter->restore();
        }
        RenderBox *labelBox = childAt(DecorationSlot::label);
        for (std::size_t i = 0; i < children().size() && i < slots.size(); ++i) {
            RenderBox *child = children()[i];
            if (child == labelBox) {
                if (config.labelVisible)
                    context.pushTransform(offset, labelTransform(),
                                          [child](PaintingContext &c, const Offset &o) { c.paintChild(child, o); });
                continue;
            }
            context.paintChild(child, offset + childOffset(child));
        }
        paintBorder(painter, container, labelBox != nullptr && config.labelVisible);
    }

    bool hitTestChildren(HitTestResult &result, const Offset &position) override
    {
        for (auto it = children().rbegin(); it != children().rend(); ++it) {
            RenderBox *child = *it;
            QTransform transform;
            applyPaintTransform(child, transform);
            if (result.addWithPaintTransform(transform, position,
                                             [child](HitTestResult &r, const Offset &p) { return child->hitTest(r, p); }))
                return true;
        }
        return false;
    }
    bool hitTestSelf(const Offset &) override { return true; }

    Rect containerRect() const { return m_containerRect; }

private:
    void paintBorder(QPainter *painter, const Rect &container, bool hasLabel) const
    {
        const InputBorder &border = config.border;
        const BorderSide &side = border.borderSide();
        if (border.kind() == InputBorder::Kind::none || side.style == BorderStyle::none || side.width <= 0)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPen pen(side.color.toQColor(), side.width);
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        if (border.kind() == InputBorder::Kind::underline) {
            const double y = container.bottom() - side.width / 2;
            painter->drawLine(QPointF(container.left(), y), QPointF(container.right(), y));
        } else {
            const double inset = side.width / 2;
            const Rect rect = container.adjusted(inset, inset, -inset, -inset);
            const double r = std::min(border.radius(), std::min(rect.width(), rect.height()) / 2);
            QPainterPath path;
            // Start after the gap the floating label opens in the top edge.
            const double gapStart = m_floatingLabel.x() + container.left() - m_containerRect.left() - border.gapPadding();
            const double gapWidth = hasLabel && config.floatT > 0
                ? (m_labelWidth * kFinalLabelScale + 2 * border.gapPadding()) * config.floatT
                : 0;
            const double gapLeft = std::max(rect.left() + r, gapStart);
            path.moveTo(gapLeft + gapWidth, rect.top());
            path.lineTo(rect.right() - r, rect.top());
            path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
            path.lineTo(rect.right(), rect.bottom() - r);
            path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
            path.lineTo(rect.left() + r, rect.bottom());
            path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
            path.lineTo(rect.left(), rect.top() + r);
            path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
            path.lineTo(gapLeft, rect.top());
            painter->drawPath(path);
        }
        painter->restore();
    }

    Rect m_containerRect;
    Offset m_restingLabel, m_floatingLabel;
    double m_labelWidth = 0;
};

class DecorationWidget : public MultiChildRenderObjectWidget {
public:
    DecorationWidget(WidgetList children, std::vector<DecorationSlot> slots, DecorationPaint config)
        : MultiChildRenderObjectWidget(Key(), std::move(children)), slots(std::move(slots)), config(config) {}
    QString typeName() const override { return QStringLiteral("Decoration"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        auto render = std::make_unique<RenderDecoration>();
        render->setup(slots, config);
        return render;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        static_cast<RenderDecoration &>(renderObject).setup(slots, config);
    }
    const std::vector<DecorationSlot> slots;
    const DecorationPaint config;
};

class InputDecoratorState : public StateOf<InputDecorator>, public TickerProviderMixin {
public:
    void initState() override
    {
        m_float = AnimationController::make({.value = shouldFloat() ? 1.0 : 0.0, .duration = kTransitionDuration,
                                             .vsync = this});
        m_listener = m_float->addListener([this] { setState(); });
    }
    void dispose() override
    {
        m_float->removeListener(m_listener);
        m_float->dispose();
    }
    void didUpdateWidget(const InputDecorator &) override
    {
        const double target = shouldFloat() ? 1.0 : 0.0;
        if (target == 1.0 && m_float->value() < 1.0 && m_float->status() != AnimationStatus::forward)
            m_float->forward();
        else if (target == 0.0 && m_float->value() > 0.0 && m_float->status() != AnimationStatus::reverse)
            m_float->reverse();
    }

    bool hasLabel() const
    {
        const auto &d = widget().args.decoration;
        return d.label != nullptr || d.labelText.has_value();
    }
    bool shouldFloat() const
    {
        const auto &a = widget().args;
        switch (a.decoration.floatingLabelBehavior) {
        case FloatingLabelBehavior::never: return false;
        case FloatingLabelBehavior::always: return true;
        case FloatingLabelBehavior::auto_: return a.isFocused || !a.isEmpty;
        }
        return false;
    }

    WidgetRef build(BuildContext &context) override
    {
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &cs = theme.colorScheme;
        const TextTheme &tt = theme.textTheme;
        const auto &a = widget().args;
        const InputDecoration &d = a.decoration;
        const bool enabled = d.enabled;
        const bool error = d.hasError();
        const bool focused = a.isFocused && enabled;

        // Colours of the current state.
        const Color disabledText = cs.onSurface.withOpacity(0.38);
        const Color labelColor = !enabled ? disabledText : error ? cs.error : focused ? cs.primary : cs.onSurfaceVariant;
        const Color variant = enabled ? cs.onSurfaceVariant : disabledText;

        // The border: the state's own, else the general shape with the theme's side.
        std::optional<InputBorder> chosen = !enabled ? d.disabledBorder
            : focused ? (error ? d.focusedErrorBorder : d.focusedBorder)
                      : (error ? d.errorBorder : d.enabledBorder);
        InputBorder border = chosen.value_or(InputBorder::none());
        if (!chosen) {
            const InputBorder shape = d.border.value_or(InputBorder::underline());
            if (shape.kind() == InputBorder::Kind::none || shape.borderSide().style == BorderStyle::none) {
                border = shape;
            } else {
                BorderSide side;
                const bool outlineColours = !d.filled;
                side.color = !enabled ? cs.onSurface.withOpacity(outlineColours ? 0.12 : 0.38)
                    : error           ? cs.error
                    : focused         ? cs.primary
                    : a.isHovering    ? cs.onSurface
                    : outlineColours  ? (shape.isOutline() ? cs.outline : cs.onSurfaceVariant)
                                      : cs.onSurfaceVariant;
                side.width = focused ? 2.0 : 1.0;
                border = shape.copyWithSide(side);
            }
        }

        // Padding and the label's height (Material 3 containers are 56 high).
        DecorationPaint config;
        config.border = border;
        config.dense = d.isDense || d.isCollapsed;
        const TextStyle bodyLarge = tt.bodyLarge;
        TextStyle labelStyle = bodyLarge;
        labelStyle.color = labelColor;
        labelStyle = labelStyle.merge(d.labelStyle);
        if (shouldFloat() && d.floatingLabelStyle)
            labelStyle = labelStyle.merge(d.floatingLabelStyle);
        if (d.isCollapsed) {
            config.contentPadding = d.contentPadding.value_or(EdgeInsets());
        } else if (!border.isOutline()) {
            config.floatingLabelHeight = 4.0 + kFinalLabelScale * labelStyle.effectiveFontSize();
            const double h = d.filled ? 12.0 : 0.0;
            config.contentPadding = d.contentPadding.value_or(d.isDense ? EdgeInsets::fromLTRB(h, 4, h, 4)
                                                                        : EdgeInsets::fromLTRB(h, 8, h, 8));
        } else {
            config.contentPadding = d.contentPadding.value_or(d.isDense ? EdgeInsets::fromLTRB(12, 8, 12, 8)
                                                                        : EdgeInsets::fromLTRB(12, 16, 12, 16));
            config.centerInput = true;
        }
        if (d.filled)
            config.fillColor = d.fillColor.value_or(enabled ? cs.surfaceContainerHighest : cs.onSurface.withOpacity(0.04));
        const double t = Curves::fastOutSlowIn->transform(m_float->value());
        config.floatT = hasLabel() ? t : 0;
        // A label that never floats gives way to the text.
        config.labelVisible = d.floatingLabelBehavior != FloatingLabelBehavior::never || a.isEmpty;

        WidgetList children;
        std::vector<DecorationSlot> slots;
        // Keyed by slot, so parts that come and go never replace the input.
        auto add = [&](DecorationSlot slot, WidgetRef child) {
            if (!child)
                return;
            children.push_back(Builder::make({.key = Key::value(int(slot)),
                                              .builder = [child](BuildContext &) { return child; }}));
            slots.push_back(slot);
        };
        auto text = [](const QString &s, const TextStyle &style, std::optional<int> maxLines = {}) {
            return Text::make({.data = s, .style = style, .overflow = TextOverflow::ellipsis, .maxLines = maxLines});
        };
        auto iconBox = [&](WidgetRef icon, std::optional<Color> color,
                           const std::optional<BoxConstraints> &own) -> WidgetRef {
            BoxConstraints box = own.value_or(
                BoxConstraints(kMinInteractiveDimension, kInfinity, kMinInteractiveDimension, kInfinity));
            // Constraints that expand would give the field an infinite height:
            // an unbounded minimum falls back to none.
            if (!std::isfinite(box.minWidth()) || !std::isfinite(box.minHeight()))
                box = BoxConstraints(std::isfinite(box.minWidth()) ? box.minWidth() : 0, box.maxWidth(),
                                     std::isfinite(box.minHeight()) ? box.minHeight() : 0, box.maxHeight());
            return ConstrainedBox::make({
                .constraints = box,
                .child = Center::make({.widthFactor = 1.0, .heightFactor = 1.0,
                                       .child = IconTheme::merge(IconThemeData{.color = color, .opacity = {}, .size = 24}, std::move(icon))}),
            });
        };

        if (d.icon)
            add(DecorationSlot::icon, IconTheme::merge(IconThemeData{.color = d.iconColor.value_or(variant), .opacity = {}, .size = 24}, d.icon));
        if (d.prefixIcon)
            add(DecorationSlot::prefixIcon,
                iconBox(d.prefixIcon, d.prefixIconColor.value_or(variant), d.prefixIconConstraints));
        TextStyle inlineStyle = bodyLarge;
        inlineStyle.color = variant;
        // Prefix and suffix show with the floating label (or without a label).
        const bool inlineVisible = !hasLabel() || t > 0 || !a.isEmpty;
        if (inlineVisible) {
            if (d.prefix)
                add(DecorationSlot::prefix, d.prefix);
            else if (d.prefixText)
                add(DecorationSlot::prefix, text(*d.prefixText, inlineStyle.merge(d.prefixStyle)));
        }
        add(DecorationSlot::input, a.child);
        // The hint shows in an empty field when no label sits in its place.
        const bool labelInline = hasLabel() && t < 1.0 && !(d.floatingLabelBehavior == FloatingLabelBehavior::never && !a.isEmpty);
        if (d.hintText && a.isEmpty && !labelInline) {
            TextStyle hintStyle = bodyLarge;
            hintStyle.color = variant;
            add(DecorationSlot::hint, text(*d.hintText, hintStyle.merge(d.hintStyle), d.hintMaxLines));
        }
        if (inlineVisible) {
            if (d.suffix)
                add(DecorationSlot::suffix, d.suffix);
            else if (d.suffixText)
                add(DecorationSlot::suffix, text(*d.suffixText, inlineStyle.merge(d.suffixStyle)));
        }
        if (d.suffixIcon)
            add(DecorationSlot::suffixIcon, iconBox(d.suffixIcon, d.suffixIconColor.value_or(error && enabled ? cs.error : variant),
                                                          d.suffixIconConstraints));
        if (d.label)
            add(DecorationSlot::label, DefaultTextStyle::make({.style = labelStyle, .child = d.label}));
        else if (d.labelText)
            add(DecorationSlot::label, text(*d.labelText, labelStyle, 1));

        TextStyle subtext = tt.bodySmall;
        subtext.color = variant;
        if (d.error) {
            TextStyle errorStyle = subtext;
            errorStyle.color = enabled ? cs.error : disabledText;
            add(DecorationSlot::helperError, DefaultTextStyle::make({.style = errorStyle.merge(d.errorStyle), .child = d.error}));
        } else if (d.errorText) {
            TextStyle errorStyle = subtext;
            errorStyle.color = enabled ? cs.error : disabledText;
            add(DecorationSlot::helperError, text(*d.errorText, errorStyle.merge(d.errorStyle), d.errorMaxLines));
        } else if (d.helperText) {
            add(DecorationSlot::helperError, text(*d.helperText, subtext.merge(d.helperStyle)));
        }
        if (d.counter)
            add(DecorationSlot::counter, d.counter);
        else if (d.counterText && !d.counterText->isEmpty())
            add(DecorationSlot::counter, text(*d.counterText, subtext.merge(d.counterStyle)));

        return std::make_shared<DecorationWidget>(std::move(children), std::move(slots), config);
    }

private:
    AnimationControllerRef m_float;
    int m_listener = 0;
};
} // namespace

std::unique_ptr<State> InputDecorator::createState() const
{
    return std::make_unique<InputDecoratorState>();
}

} // namespace brevane::toolkit
