#include "toolkit/images/image.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/images/render_image.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/error_widget.h"

namespace brevane::toolkit {

std::unique_ptr<RenderObject> RawImage::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderImage>();
    updateRenderObject(context, *r);
    return r;
}

void RawImage::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderImage &>(renderObject);
    r.setImage(args.image);
    r.setWidth(args.width);
    r.setHeight(args.height);
    r.setScale(args.scale);
    r.setColor(args.color);
    r.setColorBlendMode(args.colorBlendMode);
    r.setFit(args.fit);
    r.setAlignment(args.alignment);
    r.setFilterQuality(args.filterQuality);
    r.setOpacity(args.opacity);
}

namespace {
template<typename P>
WidgetRef withProvider(std::shared_ptr<P> provider, Image::Args a)
{
    provider->cacheWidth = a.cacheWidth;
    provider->cacheHeight = a.cacheHeight;
    a.image = std::move(provider);
    return Image::make(std::move(a));
}

class ImageState : public StateOf<Image> {
public:
    void initState() override { subscribe(); }
    void didUpdateWidget(const Image &old) override
    {
        const auto &now = widget().args.image, &before = old.args.image;
        if ((now ? now->cacheKey() : QString()) == (before ? before->cacheKey() : QString()))
            return;
        unsubscribe();
        if (!widget().args.gaplessPlayback)
            m_image.reset();
        m_error.reset();
        m_progress.reset();
        subscribe();
    }
    void dispose() override { unsubscribe(); }

    WidgetRef build(BuildContext &context) override
    {
        const Image::Args &a = widget().args;
        if (m_error) {
            if (a.errorBuilder)
                return a.errorBuilder(context, *m_error);
            return SizedBox::make({.width = a.width, .height = a.height, .child = ErrorWidget::make(*m_error)});
        }
        WidgetRef result = RawImage::make({.image = m_image ? m_image->image : QImage(),
                                           .width = a.width,
                                           .height = a.height,
                                           .scale = m_image ? m_image->scale : 1.0,
                                           .color = a.color,
                                           .colorBlendMode = a.colorBlendMode,
                                           .fit = a.fit,
                                           .alignment = a.alignment,
                                           .filterQuality = a.filterQuality,
                                           .opacity = a.opacity});
        if (a.frameBuilder)
            result = a.frameBuilder(context, result, m_frame, m_wasSynchronous);
        if (a.loadingBuilder)
            result = a.loadingBuilder(context, result, m_image ? std::nullopt : std::optional(m_progress.value_or(ImageChunkEvent{})));
        return result;
    }

private:
    void subscribe()
    {
        const auto &provider = widget().args.image;
        if (!provider) {
            m_error = QStringLiteral("No image to show");
            return;
        }
        m_completer = provider->resolve();
        m_subscribing = true;
        m_listener = m_completer->addListener(
            {.onImage = [this](const ImageInfo &info) { update([&] {
                 m_image = info;
                 m_error.reset();
                 m_frame = m_frame ? *m_frame + 1 : 0;
                 m_wasSynchronous = m_subscribing;
             }); },
             .onError = [this](const QString &error) { update([&] {
                 m_error = error;
                 if (!widget().args.errorBuilder)
                     FrameworkError::report({error, QStringLiteral("image resource service"),
                                         QStringLiteral("resolving an image")});
             }); },
             .onChunk = [this](const ImageChunkEvent &e) { update([&] { m_progress = e; }); }});
        m_subscribing = false;
    }
    void unsubscribe()
    {
        if (m_completer)
            m_completer->removeListener(m_listener);
        m_completer.reset();
    }
    // Inside initState the state is not built yet: no setState then.
    void update(const std::function<void()> &fn)
    {
        if (m_subscribing)
            fn();
        else
            setState(fn);
    }

    std::shared_ptr<ImageStreamCompleter> m_completer;
    int m_listener = 0;
    bool m_subscribing = false;
    std::optional<ImageInfo> m_image;
    std::optional<QString> m_error;
    std::optional<ImageChunkEvent> m_progress;
    std::optional<int> m_frame;
    bool m_wasSynchronous = false;
};
} // namespace

WidgetRef Image::network(const QString &url, Args a)
{
    return withProvider(std::make_shared<NetworkImage>(url), std::move(a));
}

WidgetRef Image::file(const QString &path, Args a)
{
    return withProvider(std::make_shared<FileImage>(path), std::move(a));
}

WidgetRef Image::memory(const QByteArray &bytes, Args a)
{
    return withProvider(std::make_shared<MemoryImage>(bytes), std::move(a));
}

std::unique_ptr<State> Image::createState() const
{
    return std::make_unique<ImageState>();
}

} // namespace brevane::toolkit
