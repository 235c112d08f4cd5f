#include "container/CompoundFile.h"

#include "model/ReadError.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <strings.h>

namespace workbook {

namespace {
void Silent(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// The compound document reader logs what it finds wrong in a damaged file; the caller gets our own
// message instead, so while it reads, its warnings stay off the program's standard error.
class QuietReader {
public:
    QuietReader()
        : msole_(g_log_set_handler("libgsf:msole", kLevels, Silent, nullptr)),
          plain_(g_log_set_handler(nullptr, kLevels, Silent, nullptr)) {}
    ~QuietReader() {
        g_log_remove_handler("libgsf:msole", msole_);
        g_log_remove_handler(nullptr, plain_);
    }
    QuietReader(const QuietReader&) = delete;
    QuietReader& operator=(const QuietReader&) = delete;

private:
    static constexpr auto kLevels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
    guint msole_, plain_;
};
} // namespace

CompoundFile::CompoundFile(std::span<const std::byte> bytes, const ReadLimits& limits)
    : fileSize_(bytes.size()), limits_(limits) {
    const QuietReader quiet;
    GsfInput* memory = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                            static_cast<gsf_off_t>(bytes.size()), FALSE);
    if (!memory)
        throw ReadError("The file is not a readable workbook");
    GError* error = nullptr;
    root_ = gsf_infile_msole_new(memory, &error);
    g_object_unref(memory); // the compound file keeps its own reference
    if (error)
        g_error_free(error);
    if (!root_)
        throw ReadError("The file is not a readable workbook: its compound document is damaged");
}

CompoundFile::~CompoundFile() {
    g_object_unref(root_);
}

int CompoundFile::IndexOf(const std::string& name) const {
    const int count = gsf_infile_num_children(root_);
    for (int i = 0; i < count; ++i) {
        const char* child = gsf_infile_name_by_index(root_, i);
        if (child && strcasecmp(child, name.c_str()) == 0)
            return i;
    }
    return -1;
}

bool CompoundFile::Has(const std::string& name) const {
    return IndexOf(name) >= 0;
}

void CompoundStream::Release::operator()(GsfInput* input) const {
    g_object_unref(input);
}

CompoundStream CompoundFile::Read(const std::string& name) const {
    const QuietReader quiet;
    const int index = IndexOf(name);
    CompoundStream stream;
    stream.input_.reset(index < 0 ? nullptr : gsf_infile_child_by_index(root_, index));
    if (!stream.input_)
        throw ReadError("The workbook lacks its stream " + name);
    const gsf_off_t size = gsf_input_size(stream.input_.get());
    // The stream's sectors all lie in the file: a larger size means a damaged or looping chain.
    if (size < 0 || static_cast<size_t>(size) > fileSize_ || static_cast<size_t>(size) > limits_.maxPartBytes)
        throw ReadError("The workbook's stream " + name + " is damaged");
    if (size == 0)
        return stream;
    // Read whole into the stream's own buffer, which is the file's memory itself where the sectors are
    // contiguous.
    const guint8* data = gsf_input_read(stream.input_.get(), static_cast<size_t>(size), nullptr);
    if (!data)
        throw ReadError("The workbook's stream " + name + " is damaged");
    stream.bytes_ = {reinterpret_cast<const std::byte*>(data), static_cast<size_t>(size)};
    return stream;
}

} // namespace workbook
