#include "widgets/scaffold_messenger_key.h"

namespace brevane {

toolkit::Key releaseDeviceScaffoldMessenger()
{
    return toolkit::Key::global();
}

} // namespace brevane
