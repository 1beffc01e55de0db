#include "tools/meshexport/hebing_mesh.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "tools/meshexport/combine_meshes.h"
#include "tools/meshexport/obj_numbers.h"

namespace rr {
namespace {

const char* const kMaterialNames[] = {"Material_design", "Material_logo"};

std::runtime_error FileError(const std::string& what, const std::string& filename) {
    return std::runtime_error(what + " \"" + filename + "\": " + std::strerror(errno));
}

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Writes `text` to a new file beside `target` and renames it over `target`, so that a failure at any
// point leaves the previous file as it was. `shown` names the file in errors.
void WriteReplacing(const std::filesystem::path& target, const std::string& text, const std::string& shown) {
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        throw FileError("cannot create", shown);
    }
    struct stat previous {};
    const mode_t umask = ::umask(0);
    ::umask(umask);
    const mode_t mode = ::stat(target.c_str(), &previous) == 0 ? previous.st_mode & 07777 : 0666 & ~umask;
    // Flushing to the disk before the rename makes a full disk show up here, before the file counts as saved.
    const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int failure = !written ? writeErrno : errno;
        ::unlink(temporary.c_str());
        errno = failure;
        throw FileError("cannot write", shown);
    }
}

// A device or a FIFO. Opening never waits: a FIFO nobody reads from is refused at once.
void WriteInPlace(const std::string& text, const std::string& filename) {
    const int fd = ::open(filename.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) {
        throw std::runtime_error("cannot write \"" + filename + "\": no program reads from it");
    }
    if (fd < 0) {
        throw FileError("cannot open", filename);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    const bool written = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && WriteAll(fd, text);
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        errno = written ? errno : writeErrno;
        throw FileError("cannot write", filename);
    }
}

}  // namespace

eng::SpriteRenderer& HebingMesh::MergeMeshes() {
    std::vector<eng::SpriteRenderer*> filters;
    GetNode().GetComponentsInChildren(filters);
    std::vector<CombineInstance> instances;
    instances.reserve(filters.size());
    for (eng::SpriteRenderer* filter : filters) {
        instances.push_back({filter->GetMesh(), filter->GetNode().WorldMatrix()});
        filter->GetNode().SetActive(false);
    }
    auto* merged = GetNode().GetComponent<eng::SpriteRenderer>();
    if (!merged) {
        merged = &GetNode().AddComponent<eng::SpriteRenderer>();
    }
    merged->SetMesh(CombineMeshes(instances));
    GetNode().SetActive(true);
    return *merged;
}

void HebingMesh::MeshToFile(const eng::SpriteRenderer& mf, const std::string& filename, float scale) {
    const std::string text = MeshToString(mf, scale);
    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(filename, error);
    if (error || std::filesystem::is_regular_file(target) || !std::filesystem::exists(target)) {
        WriteReplacing(error ? std::filesystem::path(filename) : target, text, filename);
    } else {
        WriteInPlace(text, filename);  // a device or a pipe cannot be replaced by a file
    }
    eng::Log::Info("Savefile");
}

std::string HebingMesh::MeshToString(const eng::SpriteRenderer& mf, float scale) {
    const eng::Mesh& mesh = mf.GetMesh();
    const eng::Vec2& offset = mf.UvOffset();
    const eng::Vec2& tiling = mf.UvScale();

    std::string text;
    text.reserve(64 + mesh.vertices.size() * 40 + mesh.uvs.size() * 28);
    text += "mtllib design.mtl\n";
    text += "g " + mf.GetNode().Name() + "\n";
    for (const eng::Vec3& v : mesh.vertices) {
        text += "v ";
        AppendObjFloat(text, v.x * scale);
        text += ' ';
        AppendObjFloat(text, v.z * scale);
        text += ' ';
        AppendObjFloat(text, v.y * scale);
        text += '\n';
    }
    text += '\n';

    // Vertices drawn by the second sub-mesh (the logo) keep their stored texture coordinates.
    std::vector<bool> raw(mesh.uvs.size(), false);
    if (mesh.subMeshes.size() > 1) {
        for (int index : mesh.subMeshes[1]) {
            if (index >= 0 && static_cast<size_t>(index) < raw.size()) {
                raw[static_cast<size_t>(index)] = true;
            }
        }
    }
    for (size_t k = 0; k < mesh.uvs.size(); ++k) {
        const eng::Vec2& uv = mesh.uvs[k];
        text += "vt ";
        AppendObjFloat(text, raw[k] ? uv.x : offset.x + tiling.x * uv.x);
        text += ' ';
        AppendObjFloat(text, raw[k] ? uv.y : offset.y + tiling.y * uv.y);
        text += '\n';
    }

    for (size_t m = 0; m < mesh.subMeshes.size(); ++m) {
        text += '\n';
        if (m < std::size(kMaterialNames)) {
            text += "usemtl ";
            text += kMaterialNames[m];
            text += '\n';
        }
        const std::vector<int>& triangles = mesh.subMeshes[m];
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            text += 'f';
            for (size_t corner = 0; corner < 3; ++corner) {
                const long long number = static_cast<long long>(triangles[i + corner]) + 1;
                text += ' ';
                AppendObjInt(text, number);
                text += '/';
                AppendObjInt(text, number);
            }
            text += '\n';
        }
    }
    return text;
}

}  // namespace rr
