#pragma once

// Registers the page classes of the call user interface ("DialPage",
// "KeypadPage") with the page factory and the call tab page as the tab of
// the party pages that hold calls. Called once at start-up, before the
// first page of these kinds is asked for.
void registerCallPages();
