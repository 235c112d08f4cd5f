#pragma once

/// Starts the program once more with the C library's allocator told to use transparent huge pages, when it
/// was not told so already. A data source fills hundreds of megabytes with small blocks; with huge pages
/// the kernel takes one fault per 2 MiB instead of one per 4 KiB, which is a quarter of a large read's
/// time. The library reads that setting only as a process starts, so this must run first in main; when
/// the program cannot be started again it goes on as it is.
void StartAgainWithHugePages(char** argv);
