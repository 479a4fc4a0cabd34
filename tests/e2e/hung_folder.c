// A folder on a share that has stopped answering, for the end-to-end tests:
//   hung_folder MOUNTPOINT            its listing never answers
//   hung_folder --files N MOUNTPOINT  it lists N pictures, whose reads never answer
// mounts a directory at MOUNTPOINT through /dev/fuse (root only) and answers
// what opening it needs (its attributes, the open, the close), but takes
// every read of its entries (or, with --files, of its files' bytes) without
// ever answering, as a hung network share does: the reader then waits in the
// kernel, deaf to signals. Prints "mounted" once it serves, "listing asked"
// at the first read of the entries and "read asked" at the first read of a
// file. SIGTERM or SIGINT unmounts it and closes the connection, which fails
// the reads still waiting. Exits 77 when it can't mount here.
#include <errno.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>

static volatile sig_atomic_t stopping = 0;

static void Stop(int signal) {
    (void)signal;
    stopping = 1;
}

static int device = -1;

// One reply: the header, then `size` bytes of `body`; error is a negative errno.
static void Reply(uint64_t unique, int error, const void* body, size_t size) {
    char buffer[sizeof(struct fuse_out_header) + 512];
    struct fuse_out_header header = {0};
    if (size > sizeof buffer - sizeof header) size = 0;
    header.len = (uint32_t)(sizeof header + size);
    header.error = error;
    header.unique = unique;
    memcpy(buffer, &header, sizeof header);
    if (size > 0) memcpy(buffer + sizeof header, body, size);
    if (write(device, buffer, header.len) < 0 && errno != ENOENT) perror("hung_folder: reply");
}

static int fileCount = 0;  // --files: pic-0000.jpg ... as nodes 2 ...

static void Attributes(uint64_t node, struct fuse_attr* attr) {
    memset(attr, 0, sizeof *attr);
    attr->ino = node;
    attr->blksize = 4096;
    if (node == FUSE_ROOT_ID) {
        attr->mode = S_IFDIR | 0755;
        attr->nlink = 2;
    } else {
        attr->mode = S_IFREG | 0644;
        attr->nlink = 1;
        attr->size = 1 << 20;
        attr->blocks = (1 << 20) / 512;
    }
}

static int KnownNode(uint64_t node) { return node == FUSE_ROOT_ID || (node >= 2 && node < 2 + (uint64_t)fileCount); }

// The entries from `offset` on, as many as fit in `size` bytes.
static void ReplyEntries(uint64_t unique, uint64_t offset, uint32_t size) {
    static char entries[65536];
    size_t used = 0;
    if (size > sizeof entries) size = sizeof entries;
    for (uint64_t i = offset; i < (uint64_t)fileCount; ++i) {
        char name[32];
        const int length = snprintf(name, sizeof name, "pic-%04d.jpg", (int)i);
        const size_t whole = FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + length);
        if (used + whole > size) break;
        struct fuse_dirent* entry = (struct fuse_dirent*)(entries + used);
        memset(entry, 0, whole);
        entry->ino = 2 + i;
        entry->off = i + 1;
        entry->namelen = (uint32_t)length;
        entry->type = DT_REG;
        memcpy(entry->name, name, (size_t)length);
        used += whole;
    }
    struct fuse_out_header header = {(uint32_t)(sizeof header + used), 0, unique};
    char buffer[sizeof header + sizeof entries];
    memcpy(buffer, &header, sizeof header);
    memcpy(buffer + sizeof header, entries, used);
    if (write(device, buffer, header.len) < 0 && errno != ENOENT) perror("hung_folder: entries");
}

int main(int argc, char** argv) {
    if (argc == 4 && strcmp(argv[1], "--files") == 0) {
        fileCount = atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc != 2 || fileCount < 0 || fileCount > 9999) {
        fprintf(stderr, "usage: hung_folder [--files N] MOUNTPOINT\n");
        return 2;
    }
    device = open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device < 0) {
        fprintf(stderr, "hung_folder: /dev/fuse: %s\n", strerror(errno));
        return 77;
    }
    char options[128];
    snprintf(options, sizeof options, "fd=%d,rootmode=40000,user_id=0,group_id=0,allow_other", device);
    if (mount("kxorb-hung", argv[1], "fuse.kxorb-hung", MS_NOSUID | MS_NODEV, options) != 0) {
        fprintf(stderr, "hung_folder: mount %s: %s\n", argv[1], strerror(errno));
        return 77;
    }
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = Stop;  // no SA_RESTART: the read below returns EINTR
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);

    static char request[FUSE_MIN_READ_BUFFER + 1024 * 1024];
    int listingsAsked = 0;
    int readsAsked = 0;
    int served = 0;
    while (!stopping) {
        const ssize_t n = read(device, request, sizeof request);
        if (n < 0) {
            if (errno == EINTR || errno == ENOENT) continue;
            if (errno != ENODEV) perror("hung_folder: read");
            break;
        }
        if ((size_t)n < sizeof(struct fuse_in_header)) continue;
        const struct fuse_in_header* in = (const struct fuse_in_header*)request;
        const void* body = request + sizeof *in;
        switch (in->opcode) {
            case FUSE_INIT: {
                const struct fuse_init_in* init = body;
                struct fuse_init_out out;
                memset(&out, 0, sizeof out);
                out.major = FUSE_KERNEL_VERSION;
                out.minor = FUSE_KERNEL_MINOR_VERSION;
                out.max_readahead = init->max_readahead;
                out.max_background = 16;
                out.congestion_threshold = 12;
                out.max_write = 65536;
                out.time_gran = 1;
                Reply(in->unique, 0, &out, sizeof out);
                if (!served) {
                    served = 1;
                    printf("mounted\n");
                    fflush(stdout);
                }
                break;
            }
            case FUSE_GETATTR: {
                if (!KnownNode(in->nodeid)) {
                    Reply(in->unique, -ENOENT, NULL, 0);
                    break;
                }
                struct fuse_attr_out out;
                memset(&out, 0, sizeof out);
                out.attr_valid = 1;
                Attributes(in->nodeid, &out.attr);
                Reply(in->unique, 0, &out, sizeof out);
                break;
            }
            case FUSE_LOOKUP: {
                int index = -1;
                char tail = 0;
                if (in->nodeid != FUSE_ROOT_ID || sscanf((const char*)body, "pic-%4d.jp%c", &index, &tail) != 2 ||
                    tail != 'g' || index < 0 || index >= fileCount) {
                    Reply(in->unique, -ENOENT, NULL, 0);
                    break;
                }
                struct fuse_entry_out out;
                memset(&out, 0, sizeof out);
                out.nodeid = 2 + (uint64_t)index;
                out.entry_valid = 1;
                out.attr_valid = 1;
                Attributes(out.nodeid, &out.attr);
                Reply(in->unique, 0, &out, sizeof out);
                break;
            }
            case FUSE_OPEN:
            case FUSE_OPENDIR: {
                struct fuse_open_out out;
                memset(&out, 0, sizeof out);
                out.fh = 1;
                Reply(in->unique, 0, &out, sizeof out);
                break;
            }
            case FUSE_READDIR:
                if (fileCount > 0) {
                    const struct fuse_read_in* read = body;
                    ReplyEntries(in->unique, read->offset, read->size);
                    break;
                }
                // Taken, never answered: the share has stopped.
                if (listingsAsked++ == 0) {
                    printf("listing asked\n");
                    fflush(stdout);
                }
                break;
            case FUSE_READ:
                // Taken, never answered.
                if (readsAsked++ == 0) {
                    printf("read asked\n");
                    fflush(stdout);
                }
                break;
            case FUSE_STATFS: {
                struct fuse_statfs_out out;
                memset(&out, 0, sizeof out);
                out.st.bsize = 4096;
                out.st.namelen = 255;
                Reply(in->unique, 0, &out, sizeof out);
                break;
            }
            case FUSE_RELEASEDIR:
            case FUSE_RELEASE:
            case FUSE_FLUSH:
            case FUSE_ACCESS:
            case FUSE_DESTROY:
                Reply(in->unique, 0, NULL, 0);
                break;
            case FUSE_FORGET:
            case FUSE_BATCH_FORGET:
            case FUSE_INTERRUPT:
                // No answer is wanted; an interrupted listing stays unanswered.
                break;
            default:
                Reply(in->unique, -ENOSYS, NULL, 0);
                break;
        }
    }
    // Detached first, so nothing new finds the mount; closing the device
    // then ends the connection and fails what still waits on it.
    umount2(argv[1], MNT_DETACH);
    close(device);
    return 0;
}
