#pragma once

class QThread;

namespace ThreadTools {

// True when an application object exists and the thread is the one it lives in.
bool isMainThread(QThread *thread);
// The same for the calling thread (any thread).
bool isMainThread();

} // namespace ThreadTools
