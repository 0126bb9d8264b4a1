#pragma once

#include <QMainWindow>

namespace scoring {

// The scoring application's main window.
class TMainFrm : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainFrm)

public:
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;
};

} // namespace scoring
