#pragma once

#include <QDialog>
#include <QStringList>

namespace printserver {

// The receive window: listens while shown, takes the first sheet that arrives.
class TserveurFrm : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TserveurFrm)

public:
    explicit TserveurFrm(QWidget* parent = nullptr);
    ~TserveurFrm() override;

    int MainPort = 50000;          // the main window's `port`, put into PortEdit at every showing
    QStringList memoLines() const; // the text of Memo1 cut into lines, as it stands
    QString portText() const;      // the text of PortEdit
};

} // namespace printserver
