#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
#include "models/templates/template_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

// The first parameter of an asset image: its value is the image.
class ImageValue : public Parameter {
public:
    explicit ImageValue(std::optional<std::string> name) : Parameter(std::string("image")), m_name(std::move(name)) {}
    ParameterKind kind() const override { return ParameterKind::simple; }
    ParameterPtr cloneParameter() const override { return std::make_shared<ImageValue>(m_name); }
    ParamValue value() override
    {
        if (!m_name)
            return {};
        VykImage image;
        image.name = m_name;
        return image;
    }

private:
    std::optional<std::string> m_name;
};

ComponentPtr assetImage(std::optional<std::string> name)
{
    return std::make_shared<Component>("Image.asset", std::vector<ParameterPtr>{std::make_shared<ImageValue>(name)});
}

ComponentPtr column(std::vector<ComponentPtr> children)
{
    testing::registerTestKinds();
    auto c = std::static_pointer_cast<MultiHolder>(createCatalogueComponent("Column"));
    for (auto &child : children)
        c->addChild(child);
    return c;
}

TEST(PageTemplateExtraction, EachCustomComponentAndImageOnce)
{
    auto badge = std::make_shared<StatelessComponent>("c2", "Badge");
    badge->updateRoot(column({assetImage("star.png")}));
    auto card = std::make_shared<StatelessComponent>("c1", "Card");
    card->updateRoot(column({badge->createInstance(nullptr), assetImage("logo.png")}));

    PageTemplate t;
    t.screen = std::make_shared<Screen>("Home", dateTimeFromMicros(0), 0);
    t.screen->updateRoot(column({card->createInstance(nullptr), card->createInstance(nullptr), assetImage("logo.png"),
                                 assetImage(std::nullopt)}));
    t.customComponents = {card};

    std::vector<std::string> names;
    for (const auto &c : t.extractedCustoms())
        names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Card", "Badge"}));
    // Instances are walked into their trees: the badge's star comes first.
    std::vector<std::string> images;
    for (const VykImage &i : t.extractedImages())
        images.push_back(*i.name);
    EXPECT_EQ(images, (std::vector<std::string>{"star.png", "logo.png"}));

    // A listed custom component without a tree cannot be searched.
    t.customComponents.push_back(std::make_shared<StatelessComponent>("c3", "Empty"));
    EXPECT_THROW(t.extractedCustoms(), AppException);
}

} // namespace
} // namespace brevane
