#pragma once

// Where a page holds a call panel: Regular panels are stacked, the one
// Monitored panel is fixed above them.
enum class CallPanelType : int {
    Regular = 0,
    Monitored = 1,
};
