// Export settings of the action kinds: the imports and shared Dart code
// their steps bring into an exported app.

#include "models/actions/action_export_config.h"

#include "components/built_in/app_structure.h"
#include "models/actions/action_model.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"
#include "parameter/parameter.h"

#include <map>

namespace brevane {

namespace {

// The dialog behind the exported Color Picker step.
const std::string &colorPickerImplementationCode()
{
    static const std::string code = R"dart(Future<Color?> showColorPicker(BuildContext context) async {
  Color selected = Colors.blue;
  return showDialog<Color>(
    context: context,
    useRootNavigator: false,
    builder: (context) => StatefulBuilder(
      builder: (context, setState) => AlertDialog(
        title: const Text('Pick a Color'),
        content: Wrap(
          spacing: 8,
          runSpacing: 8,
          children: [
            for (final c in Colors.primaries)
              GestureDetector(
                onTap: () => setState(() => selected = c),
                child: AnimatedContainer(
                  duration: const Duration(milliseconds: 120),
                  width: 32,
                  height: 32,
                  decoration: BoxDecoration(
                    color: c,
                    borderRadius: BorderRadius.circular(6),
                    border: Border.all(color: selected == c ? Colors.white : Colors.transparent, width: 3),
                    boxShadow: selected == c ? [BoxShadow(color: c.withValues(alpha: 0.6), blurRadius: 6)] : null,
                  ),
                ),
              ),
          ],
        ),
        actions: [
          TextButton(onPressed: () => Navigator.of(context).pop(), child: const Text('Cancel')),
          ElevatedButton(onPressed: () => Navigator.of(context).pop(selected), child: const Text('Select')),
        ],
      ),
    ),
  );
}
)dart";
    return code;
}

} // namespace

const ActionExportCodeConfig *ActionExportCodeConfig::of(const ActionModel &action)
{
    static const std::map<std::string, ActionExportCodeConfig> configs = {
        {"set_dark_mode", {{"package:flutter/material.dart"}, SetDarkModeAction::commonImplementationCode()}},
        {"color_picker", {{}, colorPickerImplementationCode()}},
        {"copy_to_clipboard", {{"package:flutter/services.dart"}, {}}},
        {"haptic_feedback", {{"package:flutter/services.dart"}, {}}},
        {"deep_linking", {{"package:url_launcher/url_launcher.dart"}, {}}},
        {"scan_barcode", {{}, {}}},
    };
    auto found = configs.find(action.canonicalType());
    return found == configs.end() ? nullptr : &found->second;
}

const std::string &SetDarkModeAction::commonImplementationCode()
{
    static const std::string code =
        "final ValueNotifier<ThemeMode> appThemeMode = ValueNotifier<ThemeMode>(ThemeMode.light);\n"
        "\n"
        "void setAppThemeMode(ThemeMode mode) {\n"
        "  appThemeMode.value = mode;\n"
        "}\n"
        "\n"
        "void toggleAppThemeMode() {\n"
        "  appThemeMode.value = appThemeMode.value == ThemeMode.light ? ThemeMode.dark : ThemeMode.light;\n"
        "}\n";
    return code;
}

bool SetDarkModeAction::usesExportedThemeController(VykProject &project)
{
    bool found = false;
    forEachProjectActionList(project, [&](const std::vector<ActionModel> &actions) {
        if (!found)
            found = ActionModel::visitAll(actions, [](const ActionModel &a) { return a.canonicalType() == "set_dark_mode"; });
    });
    return found;
}

std::string SetDarkModeAction::exportedInitialThemeMode(const VykProject &project)
{
    auto *app = dynamic_cast<CMaterialApp *>(project.rootComponent().get());
    if (app && app->parameters.size() > CMaterialApp::themeModeIndex) {
        if (auto *choice = dynamic_cast<ChoiceValueParameter *>(app->parameters[CMaterialApp::themeModeIndex].get())) {
            if (choice->selectedKey.is_string()) {
                const std::string mode = choice->selectedKey.get<std::string>();
                if (mode == "light" || mode == "dark" || mode == "system")
                    return "ThemeMode." + mode;
            }
        }
    }
    return "ThemeMode.light";
}

} // namespace brevane
