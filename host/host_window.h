#pragma once

#include <QtWidgets/QWidget>

namespace brevane::host {

// The main window: covers the available area of its screen and reports
// when it is first shown.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_reportedShown = false;
};

} // namespace brevane::host
