#include "components/rendering/preview_device.h"

namespace brevane {

const std::vector<PreviewDevice> &defaultPreviewDevices()
{
    using P = TargetPlatformType;
    static const std::vector<PreviewDevice> devices{
        {"iPhone 15 Pro", 393, 852, 3, P::mobile},
        {"iPhone 15 Pro Max", 430, 932, 3, P::mobile},
        {"iPhone 15", 393, 852, 3, P::mobile},
        {"iPhone 15 Plus", 430, 932, 3, P::mobile},
        {"iPhone 14", 390, 844, 3, P::mobile},
        {"iPhone 14 Pro Max", 430, 932, 3, P::mobile},
        {"iPhone 13 mini", 375, 812, 3, P::mobile},
        {"iPhone 12 Pro", 390, 844, 3, P::mobile},
        {"iPhone 11", 414, 896, 2, P::mobile},
        {"iPhone SE", 375, 667, 2, P::mobile},
        {"Pixel 8", 412, 915, 2.625, P::mobile},
        {"Pixel 8 Pro", 448, 998, 2.25, P::mobile},
        {"Pixel 7", 412, 915, 2.625, P::mobile},
        {"Pixel 7a", 412, 915, 2.625, P::mobile},
        {"Pixel 6", 412, 915, 2.625, P::mobile},
        {"Pixel Fold", 841, 701, 2.625, P::mobile},
        {"Samsung Galaxy S24", 360, 780, 3, P::mobile},
        {"Samsung Galaxy S24 Ultra", 384, 824, 3.75, P::mobile},
        {"Samsung Galaxy S23", 360, 780, 3, P::mobile},
        {"Samsung Galaxy A54", 412, 915, 2.625, P::mobile},
        {"Samsung Galaxy Z Flip5", 412, 1004, 2.625, P::mobile},
        {"OnePlus 12", 412, 915, 3.5, P::mobile},
        {"iPad Pro 12.9\"", 1024, 1366, 2, P::tablet},
        {"iPad Pro 11\"", 834, 1194, 2, P::tablet},
        {"iPad Air", 820, 1180, 2, P::tablet},
        {"iPad mini", 744, 1133, 2, P::tablet},
        {"iPad", 810, 1080, 2, P::tablet},
        {"Samsung Galaxy Tab S9", 800, 1280, 2, P::tablet},
        {"Pixel Tablet", 1280, 800, 2, P::tablet},
        {"Surface Pro 9", 912, 1368, 2, P::tablet},
        {"MacBook Air 13\"", 1280, 832, 2, P::desktop},
        {"MacBook Pro 14\"", 1512, 982, 2, P::desktop},
        {"MacBook Pro 16\"", 1728, 1117, 2, P::desktop},
        {"iMac 24\"", 2240, 1260, 2, P::desktop},
        {"Desktop 1080p", 1920, 1080, 1, P::desktop},
        {"Desktop 1440p", 2560, 1440, 1, P::desktop},
        {"Web 720p", 1280, 720, 1, P::web},
        {"Web 900p", 1440, 900, 1, P::web},
        {"Web 1080p", 1920, 1080, 1, P::web},
    };
    return devices;
}

// ---- paint7: the current preview device
PreviewDevice &selectedConfig()
{
    static PreviewDevice current = defaultPreviewDevices().front();
    return current;
}
// ---- end paint7

} // namespace brevane
