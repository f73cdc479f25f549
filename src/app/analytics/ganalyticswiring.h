#pragma once

class DataManager;
class GAnalyticsManager;

// Joins the signals that tell what the user does to usage analytics:
// navigation and compact-page changes become page views, the preferences
// window a window view, the main window's mode is remembered, a session
// starts when the PBX session opens and ends at logout or quit, a change of
// the general settings re-reads the privacy switch, and each SMS sent is
// the event "send_sms". Each source is looked up in the data hub's tables;
// a missing one is skipped without a word. Called once at start-up. GUI
// thread.
void connectGAnalyticsFeature(DataManager *hub, GAnalyticsManager *analytics);
