#include "toolkit/editing/editing_test_support.h"

#include "toolkit/editing/text_field.h"
#include "toolkit/editing/text_form_field.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/theme.h"
#include "toolkit/services/focus_manager.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct TextFieldTest : ::testing::Test {
    // The nodes and controller outlive the tree that uses them.
    TextEditingControllerRef controller = TextEditingController::make();
    FocusNode focusNode, second;
    InteractionTester tester;

    void show(WidgetRef field)
    {
        tester.pumpWidget(MaterialApp::make({.home = Align::make({
            .alignment = Alignment::topLeft,
            .child = SizedBox::make({.width = 300, .child = field}),
        })}));
    }
    void showField(TextField::Args args)
    {
        args.controller = controller;
        args.focusNode = &focusNode;
        show(TextField::make(args));
    }
    Element *textElement(const QString &data)
    {
        for (Element *e : tester.findElements<Text>())
            if (static_cast<const Text &>(e->widget()).args.data == data)
                return e;
        return nullptr;
    }
    Rect fieldRect() { return tester.rectOf(tester.findElement<TextField>()); }
    Rect inputRect() { return WidgetTester::rectOf(tester.findRenderObject<RenderEditable>()); }
    const ColorScheme &scheme() { return ThemeData::light().colorScheme; }
};

TEST_F(TextFieldTest, LabelRestsInTheFieldAndFloatsWhenFocused)
{
    showField({.decoration = InputDecoration{.labelText = "Name"}});
    EXPECT_SIZE(fieldRect().size(), 300, 56);
    const Rect resting = tester.rectOf(textElement("Name"));
    EXPECT_NEAR(resting.center().y(), inputRect().center().y(), 1.0) << "the label sits where the text goes";

    tester.tap(tester.findElement<TextField>());
    tester.pumpAndSettle();
    EXPECT_TRUE(focusNode.hasFocus());
    const Rect floating = tester.rectOf(textElement("Name"));
    EXPECT_NEAR(floating.height(), resting.height() * 0.75, 0.01) << "floated labels are three quarters high";
    EXPECT_NEAR(floating.top(), 8, 0.01);
    EXPECT_LT(floating.top(), resting.top());

    // Halfway through the animation it is between the two places.
    focusNode.unfocus();
    tester.pump(); // starts the animation
    tester.pump(); // its first tick
    tester.pump(80ms);
    const double middle = tester.rectOf(textElement("Name")).top();
    EXPECT_GT(middle, floating.top());
    EXPECT_LT(middle, resting.top());
    tester.pumpAndSettle();
    EXPECT_NEAR(tester.rectOf(textElement("Name")).top(), resting.top(), 0.01);

    // Text keeps it floating without focus.
    controller->setText("Ada");
    tester.pumpAndSettle();
    EXPECT_NEAR(tester.rectOf(textElement("Name")).top(), 8, 0.01);
}

TEST_F(TextFieldTest, OutlinedLabelFloatsOntoTheBorder)
{
    showField({.decoration = InputDecoration{.labelText = "Name", .border = InputBorder::outline()}});
    EXPECT_SIZE(fieldRect().size(), 300, 56);
    EXPECT_NEAR(inputRect().center().y(), 28, 1.0) << "outlined fields centre their text";
    controller->setText("x");
    tester.pumpAndSettle();
    EXPECT_NEAR(tester.rectOf(textElement("Name")).center().y(), 0, 0.01);
    EXPECT_NEAR(tester.rectOf(textElement("Name")).left(), 12, 0.01);
}

TEST_F(TextFieldTest, HintShowsOnlyInAnEmptyFieldWithoutAnInlineLabel)
{
    showField({.decoration = InputDecoration{.labelText = "Name", .hintText = "Your name"}});
    EXPECT_EQ(textElement("Your name"), nullptr) << "the resting label takes the hint's place";
    focusNode.requestFocus();
    tester.pumpAndSettle();
    ASSERT_NE(textElement("Your name"), nullptr);
    EXPECT_NEAR(tester.rectOf(textElement("Your name")).left(), inputRect().left(), 0.01);
    typeText(tester, "A");
    EXPECT_EQ(textElement("Your name"), nullptr);
}

TEST_F(TextFieldTest, ErrorTextShowsBelowInTheErrorColour)
{
    showField({.decoration = InputDecoration{.helperText = "Help", .errorText = "Required"}});
    ASSERT_NE(textElement("Required"), nullptr);
    EXPECT_EQ(textElement("Help"), nullptr) << "the error replaces the helper";
    const Rect error = tester.rectOf(textElement("Required"));
    EXPECT_NEAR(error.top(), 48 + 4, 0.01) << "4 below a label-less 48 high container";
    EXPECT_NEAR(fieldRect().height(), error.bottom(), 0.01);
    const QImage image = tester.renderImage();
    EXPECT_EQ(QColor(image.pixel(150, 47)), scheme().error.toQColor()) << "the underline takes the error colour";

    showField({.decoration = InputDecoration{.helperText = "Help"}});
    EXPECT_EQ(QColor(tester.renderImage().pixel(150, 47)), scheme().onSurfaceVariant.toQColor());
    focusNode.requestFocus();
    tester.pumpAndSettle();
    const QImage focused = tester.renderImage();
    EXPECT_EQ(QColor(focused.pixel(150, 46)), scheme().primary.toQColor()) << "focused: two pixels of primary";
    EXPECT_EQ(QColor(focused.pixel(150, 47)), scheme().primary.toQColor());
}

TEST_F(TextFieldTest, IconsAndAffixesMoveTheInput)
{
    showField({.decoration = InputDecoration{
                   .icon = Icon::make({.icon = IconData{0xe7fd}}),
                   .prefixIcon = Icon::make({.icon = IconData{0xe8b6}}),
                   .prefixText = "$",
                   .suffixIcon = Icon::make({.icon = IconData{0xe14c}}),
               }});
    const Rect input = inputRect();
    const Rect prefix = tester.rectOf(textElement("$"));
    EXPECT_NEAR(prefix.left(), 24 + 16 + 48, 0.01) << "icon, its gap, then the 48 wide prefix icon";
    EXPECT_NEAR(input.left(), prefix.right(), 0.01);
    EXPECT_NEAR(input.right(), 300 - 48, 0.01);
    EXPECT_NEAR(fieldRect().height(), 48, 0.01);
}

TEST_F(TextFieldTest, IconColourAndPrefixIconConstraints)
{
    showField({.decoration = InputDecoration{
                   .icon = Icon::make({.icon = IconData{0xe7fd}}),
                   .iconColor = Color(0xFF00AA00),
                   .prefixIcon = Icon::make({.icon = IconData{0xe8b6}}),
                   .prefixText = "$",
                   .prefixIconConstraints = BoxConstraints::tightFor(24, 24),
               }});
    const Rect prefix = tester.rectOf(textElement("$"));
    EXPECT_NEAR(prefix.left(), 24 + 16 + 24, 0.01) << "the prefix icon box is its own 24, not 48";
    const auto icons = tester.findElements<Icon>();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(IconTheme::of(*icons[0]).color, Color(0xFF00AA00)) << "the icon takes the icon colour";
    EXPECT_EQ(IconTheme::of(*icons[1]).color, scheme().onSurfaceVariant) << "the prefix icon keeps its own";

    // Constraints that expand fall back to no minimum instead of an endless field.
    showField({.decoration = InputDecoration{
                   .prefixIcon = Icon::make({.icon = IconData{0xe8b6}}),
                   .prefixIconConstraints = BoxConstraints::expand(),
               }});
    EXPECT_TRUE(std::isfinite(fieldRect().height()));
    EXPECT_LT(fieldRect().height(), 100);
}

TEST_F(TextFieldTest, MaxLengthCountsAndLimits)
{
    showField({.decoration = InputDecoration{}, .maxLength = 3});
    ASSERT_NE(textElement("0/3"), nullptr);
    focusNode.requestFocus();
    tester.pump();
    typeText(tester, "abcd");
    EXPECT_EQ(controller->text(), "abc");
    ASSERT_NE(textElement("3/3"), nullptr);
    EXPECT_NEAR(tester.rectOf(textElement("3/3")).right(), 300, 0.01);

    // Without enforcement the text may run over, and the field shows an error.
    showField({.decoration = InputDecoration{}, .maxLength = 3, .maxLengthEnforcement = MaxLengthEnforcement::none});
    typeText(tester, "d");
    EXPECT_EQ(controller->text(), "abcd");
    const QImage image = tester.renderImage();
    EXPECT_EQ(QColor(image.pixel(150, 46)), scheme().error.toQColor());
}

TEST_F(TextFieldTest, DisabledFieldTakesNoInput)
{
    showField({.decoration = InputDecoration{.labelText = "Name"}, .enabled = false});
    tester.tap(tester.findElement<TextField>());
    tester.pump();
    EXPECT_FALSE(focusNode.hasFocus());

    showField({.decoration = InputDecoration{.labelText = "Name"}});
    tester.tapAt(fieldRect().topLeft() + Offset(250, 5)); // on the decoration, not the text
    tester.pump();
    EXPECT_TRUE(focusNode.hasFocus());
    showField({.decoration = InputDecoration{.labelText = "Name"}, .enabled = false});
    EXPECT_FALSE(focusNode.hasFocus()) << "disabling lets go of the keyboard";
}

// ---------------------------------------------------------------- forms


std::optional<QString> required(const QString &value)
{
    return value.isEmpty() ? std::optional<QString>("Required") : std::nullopt;
}

TEST_F(TextFieldTest, FormValidatesSavesAndResets)
{
    std::vector<QString> saved;
    FormState *form = nullptr;
    auto build = [&](AutovalidateMode mode) {
        show(Form::make({.autovalidateMode = mode, .child = Builder::make({.builder = [&](BuildContext &context) {
            form = Form::maybeOf(context);
            return Column::make({.children = {
                TextFormField::make({.initialValue = "start", .focusNode = &focusNode,
                                     .onSaved = [&](const QString &v) { saved.push_back(v); },
                                     .validator = required}),
                TextFormField::make({.focusNode = &second, .validator = required}),
            }});
        }})}));
    };
    build(AutovalidateMode::disabled);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(textElement("Required"), nullptr) << "no error before validation";
    EXPECT_FALSE(form->validate());
    tester.pump();
    int errors = 0;
    for (Element *e : tester.findElements<Text>())
        errors += static_cast<const Text &>(e->widget()).args.data == "Required";
    EXPECT_EQ(errors, 1) << "only the empty field fails";

    second.requestFocus();
    tester.pump();
    typeText(tester, "x");
    EXPECT_TRUE(form->validate());
    tester.pump();
    EXPECT_EQ(textElement("Required"), nullptr);
    form->save();
    EXPECT_EQ(saved, std::vector<QString>{"start"});

    focusNode.requestFocus();
    tester.pump();
    pressKey(tester, Qt::Key_A, Qt::ControlModifier);
    typeText(tester, "changed");
    form->reset();
    tester.pump();
    form->save();
    EXPECT_EQ(saved.back(), "start") << "reset puts the initial text back";
}

TEST_F(TextFieldTest, AutovalidateOnUserInteractionWaitsForAnEdit)
{
    FormState *form = nullptr;
    show(Form::make({.autovalidateMode = AutovalidateMode::onUserInteraction,
                     .child = Builder::make({.builder = [&](BuildContext &context) {
                         form = Form::maybeOf(context);
                         return TextFormField::make({.initialValue = "ab", .focusNode = &focusNode,
                                                     .validator = required});
                     }})}));
    EXPECT_EQ(textElement("Required"), nullptr);
    focusNode.requestFocus();
    tester.pump();
    pressKey(tester, Qt::Key_Backspace);
    EXPECT_EQ(textElement("Required"), nullptr) << "still valid";
    pressKey(tester, Qt::Key_Backspace);
    EXPECT_NE(textElement("Required"), nullptr) << "shown without validate()";

    show(TextFormField::make({.focusNode = &focusNode, .validator = required,
                              .autovalidateMode = AutovalidateMode::always}));
    EXPECT_NE(textElement("Required"), nullptr);
}

} // namespace
