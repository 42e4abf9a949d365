#pragma once

#include "toolkit/images/image_provider.h"
#include "toolkit/images/paint_image.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// Shows a decoded image as it is (no loading); the leaf Image builds.
class RawImage : public LeafRenderObjectWidget {
public:
    struct Args {
        Key key{};
        QImage image{};
        std::optional<double> width{};
        std::optional<double> height{};
        double scale = 1.0;
        std::optional<Color> color{};
        BlendMode colorBlendMode = BlendMode::srcIn;
        std::optional<BoxFit> fit{};
        Alignment alignment = Alignment::center;
        FilterQuality filterQuality = FilterQuality::medium;
        double opacity = 1.0;
    };
    explicit RawImage(Args a) : LeafRenderObjectWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<RawImage>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Loads an image from a provider and shows it, sized and fitted.
// While loading it shows nothing at the given size (or the loading
// builder's widget); a failed load shows the error builder's widget, or the
// toolkit's error display when there is none.
class Image : public StatefulWidget {
public:
    using ErrorBuilder = std::function<WidgetRef(BuildContext &, const QString &error)>;
    // Wraps the shown image; `frame` is unset until the first frame.
    using FrameBuilder = std::function<WidgetRef(BuildContext &, WidgetRef child, std::optional<int> frame,
                                                 bool wasSynchronouslyLoaded)>;
    using LoadingBuilder = std::function<WidgetRef(BuildContext &, WidgetRef child,
                                                   const std::optional<ImageChunkEvent> &progress)>;
    struct Args {
        Key key{};
        std::shared_ptr<const ImageProvider> image{};
        std::optional<double> width{};
        std::optional<double> height{};
        std::optional<Color> color{};
        BlendMode colorBlendMode = BlendMode::srcIn;
        std::optional<BoxFit> fit{};
        Alignment alignment = Alignment::center;
        FilterQuality filterQuality = FilterQuality::medium;
        double opacity = 1.0;
        ErrorBuilder errorBuilder{};
        FrameBuilder frameBuilder{};
        LoadingBuilder loadingBuilder{};
        std::optional<QString> semanticLabel{};
        // Keep showing the old image while a new provider loads.
        bool gaplessPlayback = false;
        // Decode size, for Image::network/file/memory.
        std::optional<int> cacheWidth{};
        std::optional<int> cacheHeight{};
    };
    explicit Image(Args a) : StatefulWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Image>(std::move(a)); }
    static WidgetRef network(const QString &url, Args a);
    static WidgetRef file(const QString &path, Args a);
    static WidgetRef memory(const QByteArray &bytes, Args a);
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit
