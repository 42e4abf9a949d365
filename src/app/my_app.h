#pragma once

#include <QtWidgets/QWidget>

#include <optional>
#include <string>
#include <vector>

namespace brevane {

// The root view. It keeps the launch arguments (the first page depends on
// them) and follows the window's size; its pages arrive with the route table.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(std::vector<std::string> arguments, QWidget *parent = nullptr);

    const std::vector<std::string> &arguments() const { return m_arguments; }

    // The project to open: exactly three arguments, the third a JSON object
    // with a text "projectId". Nothing otherwise.
    static std::optional<std::string> launchProjectId(const std::vector<std::string> &arguments);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<std::string> m_arguments;
};

} // namespace brevane
