#pragma once
// What the status line says, kept as a value, a kind and what it names, so
// that the line can be said again in another language.

#include <QString>
#include <QStringList>

#include <vector>

#include "detection/detect_thread.h"
#include "slot_changes/slot_matching.h"

// A slot that moved, left or came, with its device's description ("?" without one).
struct changed_slot {
    slot_change change;
    QString description;
};

struct status_message {
    enum class kind {
        ready,              // "Hazır."
        refreshed,          // the numbers of keyboard and mouse slots listed
        copied,             // what went to the clipboard, on one line
        devices_changed,
        woke,  // the computer woke from sleep, and the lists were refreshed
        listening_started,
        keyboard_listening,
        mouse_listening,
        listening_not_started,  // the driver's text
        listening_stopped,      // the driver's text
        keyboard_found,         // the slot
        mouse_found,            // the slot
        watching,               // the slot
        watch_ended,            // the slot and the strokes seen
        watch_stopped,          // the driver's text
    };
    kind what = kind::ready;
    QStringList arguments;        // numbers in decimal, texts as they are
    bool list_refreshed = false;  // a refresh that waited for a test's end followed it
    std::vector<changed_slot> changes;  // what that refresh found moved, left or came

    static status_message of(kind what, QStringList arguments = {}) { return {what, std::move(arguments), false, {}}; }
    // What a detection worker's news says.
    static status_message of(DetectThread::news news, const QString& driver_text);
};

// The message in the language in use, the first changes after it.
QString status_text(const status_message& message);

// Each change with its device, one a line, as the status line's tooltip starts; empty without changes.
QString changes_details(const status_message& message);
