#pragma once
// The margin beside the text in which a click selects a whole line and a drag whole
// lines; it leaves painting and selecting to its text control.
#include <QWidget>

namespace vel {

class TSRichEdit;

class SelectionBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 12;

    explicit SelectionBar(TSRichEdit* edit);
    QSize sizeHint() const override { return {kWidth, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TSRichEdit* edit_;
};

}  // namespace vel
