#pragma once

#include <QTimer>
#include <QWidget>

namespace printserver {

// A looping picture of a search through a folder: a magnifying glass sweeping over it.
class SearchAnimation final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchAnimation)

public:
    static constexpr int FrameCount = 27;

    explicit SearchAnimation(QWidget* parent = nullptr);

    void start();
    void stop(); // back to the first picture
    bool isPlaying() const;
    int frame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_frame = 0;
};

} // namespace printserver
