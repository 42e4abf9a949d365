#pragma once

#include "toolkit/animation/animation_controller.h"
#include "toolkit/foundation/change_notifier.h"
#include "toolkit/images/icon_data.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <chrono>
#include <optional>

namespace brevane::toolkit {

// The selected tab of a TabBar and TabBarView, and the animation between
// tabs: animation() runs from 0 to length - 1 and sits on the index when
// idle. Listeners hear when the index changes (indexIsChanging is then
// true) and when the animation to it ends.
class TabController : public ChangeNotifier {
public:
    struct Args {
        int length = 0;
        int initialIndex = 0;
        Duration animationDuration = std::chrono::milliseconds(300);
        TickerProvider *vsync = nullptr;
    };
    explicit TabController(Args a);
    ~TabController() override;
    static std::shared_ptr<TabController> make(Args a) { return std::make_shared<TabController>(a); }

    int length() const { return m_length; }
    int index() const { return m_index; }
    int previousIndex() const { return m_previousIndex; }
    bool indexIsChanging() const { return m_indexIsChanging; }
    AnimationRef animation() const { return m_animation; }
    Duration animationDuration() const { return m_duration; }

    // Jumps to `value`; out of range values are reported and ignored.
    void setIndex(int value);
    // Animates to `value` over the duration (or jumps when it is zero).
    void animateTo(int value, std::optional<Duration> duration = {}, CurveRef curve = nullptr);
    // How far the view was dragged from the index, -1 to 1.
    double offset() const;
    void setOffset(double value);
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    bool checkIndex(int value, const char *method) const;
    void changeIndex(int value, std::optional<Duration> duration, CurveRef curve);
    int m_length;
    int m_index;
    int m_previousIndex;
    bool m_indexIsChanging = false;
    Duration m_duration;
    AnimationControllerRef m_animation;
    bool m_disposed = false;
};
using TabControllerRef = std::shared_ptr<TabController>;

// Makes a TabController for the TabBar and TabBarView below.
class DefaultTabController : public StatefulWidget {
public:
    struct Args {
        Key key{};
        int length = 0;
        int initialIndex = 0;
        Duration animationDuration = std::chrono::milliseconds(300);
        WidgetRef child{};
    };
    explicit DefaultTabController(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<DefaultTabController>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    // The nearest one's controller (null without one).
    static TabControllerRef maybeOf(BuildContext &context);

    const Args args;
};

// One tab of a TabBar: text, an icon, or both (icon above).
class Tab : public StatelessWidget {
public:
    struct Args {
        Key key{};
        QString text{};
        std::optional<IconData> icon{};
        double iconMargin = 2;
        std::optional<double> height{};
        WidgetRef child{};
    };
    explicit Tab(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Tab>(std::move(a)); }
    static WidgetRef text(const QString &label) { return make({.text = label}); }
    WidgetRef build(BuildContext &context) const override;
    // 46 for text or icon alone, 72 for both.
    double preferredHeight() const;

    const Args args;
};

enum class TabBarIndicatorSize { tab, label };

// A row of tabs with an indicator under the selected one that slides with
// the controller's animation; tapping a tab animates to it.
class TabBar : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetList tabs{};
        // Unset: the nearest DefaultTabController's.
        TabControllerRef controller{};
        bool isScrollable = false;
        EdgeInsets padding{};
        std::optional<Color> indicatorColor{};
        double indicatorWeight = 3;
        std::optional<TabBarIndicatorSize> indicatorSize{};
        std::optional<Color> dividerColor{};
        std::optional<double> dividerHeight{};
        std::optional<Color> labelColor{};
        std::optional<Color> unselectedLabelColor{};
        std::optional<TextStyle> labelStyle{};
        std::optional<TextStyle> unselectedLabelStyle{};
        std::optional<EdgeInsets> labelPadding{};
        std::function<void(int)> onTap{};
    };
    explicit TabBar(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<TabBar>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    // The tallest tab plus the indicator weight.
    double preferredHeight() const;

    const Args args;
};

// One page per tab; it slides between pages with the controller's
// animation and a horizontal swipe moves to the next or previous tab.
class TabBarView : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetList children{};
        TabControllerRef controller{};
    };
    explicit TabBarView(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<TabBarView>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit
