#pragma once

class QWidget;

// The toolkit's own widget attributes. They are numbered past Qt's last
// attribute (WA_AttributeCount, 132 in Qt 5.15), where Qt's storage still
// has spare bits; every use goes through these two functions so the numbers
// live in one place.
enum class ToolkitAttribute {
    MouseInteractive = 132,    // a child the mouse activation counts as active
    MouseNonInteractive = 133, // never counts, unless also MouseInteractive
};

void setToolkitAttribute(QWidget *widget, ToolkitAttribute attribute, bool on = true);
bool testToolkitAttribute(const QWidget *widget, ToolkitAttribute attribute);
