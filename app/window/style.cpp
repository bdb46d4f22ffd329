#include "style.h"

const char* const STYLE = R"css(
QWidget {
    background-color: #121212;
    color: #e0e0e0;
    font-family: "Segoe UI";
    font-size: 10pt;
}
QGroupBox {
    border: 1px solid #2b2b2b;
    border-radius: 10px;
    margin-top: 12px;
    background-color: #151515;
    font-weight: 700;
}
QGroupBox::title {
    subcontrol-origin: margin;
    left: 12px;
    padding: 0 6px;
    color: #00e676;
    background-color: #151515;
}
QListWidget {
    background-color: #0f0f0f;
    border: 1px solid #2b2b2b;
    border-radius: 8px;
    padding: 8px;
    font-family: "Consolas";
    font-size: 9.5pt;
}
QListWidget::item {
    padding: 10px;
    margin-bottom: 6px;
    border-radius: 8px;
    border: 1px solid transparent;
}
QListWidget::item:selected {
    background-color: rgba(0,230,118,0.12);
    border: 1px solid #00e676;
    color: #ffffff;
}
#HeaderBar {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #070707, stop:1 #1b1b1b);
    border-bottom: 2px solid #00e676;
}
#HeaderTitle {
    color: #00e676;
    font-size: 13pt;
    font-weight: 900;
}
#HeaderSub {
    color: #8a8a8a;
    font-size: 9.5pt;
}
QPushButton {
    background-color: #1f1f1f;
    border: 1px solid #2b2b2b;
    border-radius: 8px;
    padding: 10px;
    font-weight: 800;
}
QPushButton:hover {
    border-color: #00e676;
}
QPushButton:disabled {
    color:#666;
    border-color:#222;
}
QPushButton#GreenBtn {
    background-color: #00e676;
    color: #000;
    border: 1px solid #00c853;
}
QPushButton#BlueBtn {
    background-color: #2979ff;
    color: #fff;
    border: 1px solid #1565c0;
}
#NotesFrame {
    background-color: #161616;
    border: 1px solid #3a3a3a;
    border-left: 5px solid #ff9100;
    border-radius: 10px;
}
#NotesTitle {
    color: #ffb300;
    font-size: 11.5pt;
    font-weight: 900;
}
#PickFrame {
    background-color: #0b0b0b;
    border: 1px solid #1f1f1f;
    border-radius: 10px;
}
#PickTitle {
    color: #00e676;
    font-size: 11pt;
    font-weight: 900;
}
#PickLine {
    color: #d7d7d7;
    font-family: "Consolas";
    font-size: 10pt;
}
#StatusLine {
    background-color: #0b0b0b;
    border: 1px solid #1f1f1f;
    border-radius: 8px;
    padding: 8px 10px;
    color: #9a9a9a;
    font-family: "Consolas";
}
QMenu::item:disabled {
    color: #6b6b6b;
}
QMenu::separator {
    height: 1px;
    margin: 4px 8px;
    background-color: #2a2a2a;
}
)css";

const char* const MONITOR_STYLE = R"css(
QTableView {
    background-color: #0f0f0f;
    alternate-background-color: #151515;
    border: 1px solid #2b2b2b;
    border-radius: 8px;
    gridline-color: #1f1f1f;
    font-family: "Consolas";
    font-size: 9.5pt;
    selection-background-color: rgba(0,230,118,0.12);
    selection-color: #e0e0e0;
}
QHeaderView::section {
    background-color: #1b1b1b;
    color: #00e676;
    border: none;
    border-bottom: 1px solid #2b2b2b;
    padding: 4px 6px;
    font-weight: 700;
}
)css";
