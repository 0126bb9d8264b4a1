#pragma once

#include <QMainWindow>
#include <QString>

namespace printserver {

// The print server's main window.
class TMainFrm : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainFrm)

public:
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;

    void OpenFile(const QString& fileName);
};

} // namespace printserver
