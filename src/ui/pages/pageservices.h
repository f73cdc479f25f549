#pragma once

// Installs what the page layer asks of the session state: which PBX API
// features the open gates see and who the current user is. The main centre
// calls it once at start; the services read the process-wide API and
// current-user state, so they stay valid for the program's life. GUI thread.
void installPageServices();
// Takes the services out again.
void uninstallPageServices();
