#pragma once
// What the core asks of a provider's user interface: it lives on the provider's boss beside the
// provider, and lets the person choose the source file, create, change, read again, save and relink
// a data source.

#include "core/api/IQVDataProvider.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"

/// What the operations answer.
enum class UIResult : int32 {
    Done = 0,
    Failed = 2, ///< a message was shown
    Cancelled = 4,
    MissingInterface = 5, ///< an interface is missing, or an internal error
};

class IQVUIDataProvider : public IPMUnknown {
public:
    static constexpr PMIID kIID = textfeedui::kUIDataProviderIID;

    /// Lets the person choose the file of a new data source; a cancelled choice keeps the one before.
    virtual UIResult ChooseSourceFile() = 0;
    /// Opens the provider's dialog on the chosen file; on OK the data source is added to the workspace
    /// under the name given and read.
    virtual UIResult NewDataSource() = 0;
    /// Opens the dialog on the data source's settings; on OK the core takes the change up. Answers Done
    /// whatever the person did.
    virtual UIResult ModifyDataSource() = 0;
    /// Reads the source again into the lists given, after making sure that its file is still there
    /// (the person may point it at another one). Other values are the provider's, passed on.
    virtual int32 UpdateDataSource(IQVRecordSet* records, IQVFieldList* fields, OpenMode mode) = 0;
    /// Saves the records as a copy in a file the person chooses ("Save As"); the data source keeps
    /// its own file.
    virtual int32 WriteBackDataSource(const IQVRecordSet& records) = 0;
    /// Points the data source at another file; the name of the file goes into fileName.
    virtual UIResult RelinkDataSource(PMString& fileName) = 0;
};
