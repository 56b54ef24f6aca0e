#include "VRK_WZInstallationService.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "CimArrays.h"
#include "InstallerFiles.h"
#include "LocalPath.h"
#include "LogRedaction.h"
#include "PackageDownload.h"
#include "VRK_WZInstallerConcreteJob.h"
#include "VRK_WZInstallerJobHostedDependency.h"
#include "VRK_WZInstallerOwningJobElement.h"

namespace VRK {

namespace {

const std::string className("VRK_WZInstallationService");
const std::string serviceName("QZ Velto Component Installer");

[[noreturn]] void refuse(Logger& logger, int code, const std::string& text) {
    logger.error("%s", text.c_str());
    throw CmpiCpp::CmpiStatus(code, text);
}

// Install options, by the flag they set.
enum Option { deferReset, force, install, e, reboot, s, useFile, discovery, g, m, execTime, optionCount };

int optionIndex(unsigned short value) {
    // clang-format off
    switch (value) {
        case 2: return deferReset;
        case 3: return force;
        case 4: return install;
        case 6: return e;
        case 7: return reboot;
        case 11: return s;
        case 32769: return useFile;
        case 32770: return discovery;
        case 32771: return g;
        case 32772: return m;
        case 32773: return execTime;
        default: return -1;
    }
    // clang-format on
}

}  // namespace

VRK_WZInstallationService::VRK_WZInstallationService(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_WZInstallationService::~VRK_WZInstallationService() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_WZInstallationService::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_WZInstallationService::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("SystemCreationClassName", "VRK_ComputerSystem");
    path.addKey("CreationClassName", className);
    path.addKey("SystemName", VRKUtil::getHostName());
    path.addKey("Name", serviceName);
    return path;
}

CmpiCpp::CmpiInstance VRK_WZInstallationService::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("SystemCreationClassName", "VRK_ComputerSystem");
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("Name", serviceName);
    instance.addProperty("ElementName", serviceName);
    instance.addProperty("Description", serviceName);
    instance.addProperty("Caption", serviceName);
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Service is operating properly"}));
    return instance;
}

CmpiCpp::CmpiData VRK_WZInstallationService::_argument(const CmpiCpp::CmpiArgs& in, const char* name) {
    try {
        return in.getArg(name);
    } catch (const CmpiCpp::CmpiStatus& status) {
        std::string text;
        switch (status.getRC()) {
            case CMPI_RC_ERR_NOT_FOUND:
            case CMPI_RC_ERR_NO_SUCH_PROPERTY:
                text = std::string(name) + " parameter not found in InstallFromURI()";
                break;
            case CMPI_RC_ERR_TYPE_MISMATCH:
            case CMPI_RC_ERR_INVALID_DATA_TYPE:
                text = std::string("Invalid type for ") + name + " parameter in InstallFromURI(): ";
                break;
            default:
                text = std::string("Error getting ") + name +
                       " parameter in InstallFromURI(): " + status.getMsg();
        }
        refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER, text);
    }
}

void VRK_WZInstallationService::InstallFromURI(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                               const CMPIContext* threadContext,
                                               CmpiCpp::CmpiMethodResult& result,
                                               std::vector<CmpiManagedInstance*>& created) {
    _logger.info("In invokeMethod");
    if (method.str() != "InstallFromURI") throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    _logger.info("In InstallFromURI");
    if (in.getArgCount() != 4) {
        _logger.error("Incorrect number of arguments in installFromURI()");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    const std::string uri = _argument(in, "URI").str();
    const std::string shownUri = redactUriPasswords(uri);

    _logger.info("::invokeMethod::installFromURI getting InstallOptions");
    const CmpiCpp::CmpiData optionsData = _argument(in, "InstallOptions");
    _logger.info("installFromURI checking InstallOptions");
    if (optionsData.isNull() || !optionsData.isArray() || optionsData.getType() != CMPI_uint16) {
        _logger.error("Invalid InstallOptions parameter in InstallFromURI(): ");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    _logger.info("installFromURI saving InstallOptions");
    const CmpiCpp::CmpiArray options = optionsData;
    _logger.info("installFromURI InstallOptions array size = %d type = %d", options.getSize(),
                 options.getType());

    _logger.info("installFromURI getting InstallOptionValues");
    const CmpiCpp::CmpiData valuesData = _argument(in, "InstallOptionValues");
    _logger.info("installFromURI checking InstallOptionValues");
    if (valuesData.isNull() || !valuesData.isArray() || valuesData.getType() != CMPI_string) {
        _logger.error("Invalid InstallOptionValues parameter in InstallFromURI(): ");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    _logger.info("installFromURI saving InstallOptionValues");
    const CmpiCpp::CmpiArray values = valuesData;
    _logger.info("installFromURI InstallOptionValues array size = %d type = %d", values.getSize(),
                 values.getType());
    if (options.getSize() != values.getSize())
        refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
               "Mismatched InstallOptions and InstallOptionValues parameters in InstallFromURI(): ");

    _logger.info("validating InstallOption and InstallOptionValues");
    bool present[optionCount] = {};
    std::int32_t execTimeValue = 0;
    std::string useFilePath;
    const std::string number = std::to_string(_jobCounter);

    for (const char* dir : wz::workDirectories) {
        int error = 0;
        if (!wz::makeWorkDirectory(dir, error)) {
            _logger.error("_invokeMethod InstallFromURI() failed to create directory: %d!", error);
            refuse(_logger, CMPI_RC_ERROR_SYSTEM,
                   "_invokeMethod InstallFromURI() failed to create directory!");
        }
    }

    for (unsigned int i = 0; i < options.getSize(); ++i) {
        const CmpiCpp::CmpiData element = options.getElementAt(i);
        _logger.info("installFromURI InstallOptions %d element type %d", i, element.getType());
        _logger.info("installFromURI getting InstallOption element %d as CMPIUint16", i);
        const unsigned short value = element;
        _logger.info("installFromURI getting InstallOption element[%d] = %d", i, value);
        const int option = optionIndex(value);
        if (option < 0)
            refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
                   "Invalid or unsupported value for InstallOptions parameter in InstallFromURI(): ");
        present[option] = true;
        if (option == useFile) {
            _logger.info("installFromURI validating InstallOptionValues for QZFile option");
            const CmpiCpp::CmpiData text = values.getElementAt(i);
            _logger.info("installFromURI InstallOptionValues for QZFile option element type %d",
                         text.getType());
            if (text.isNull() || text.str().empty())
                refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
                       "Missing InstallOptionValues value in InstallFromURI(): ");
            _logger.error("Use File String read: %s", redactUriPasswords(text.str()).c_str());
            useFilePath = wz::jobDirectory + ("QZXDiscoveryUse_" + number);
            switch (wz::writeNewFile(useFilePath, text.str() + "\n")) {
                case wz::NewFile::written:
                    break;
                case wz::NewFile::notCreated:
                    _logger.error("Cannot create file for Use File option value in  InstallFromURI(): ");
                    break;
                case wz::NewFile::notWritten:
                    refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
                           "Cannot write use file data for Use File option value in  InstallFromURI(): ");
            }
        } else if (option == execTime) {
            _logger.info("installFromURI validating InstallOptionValues for ExecTime");
            const CmpiCpp::CmpiData text = values.getElementAt(i);
            _logger.info("installFromURI InstallOptionValues for ExecTime element type %d ", text.getType());
            if (text.isNull() || text.str().empty())
                refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
                       "Missing InstallOptionValues value for ExecTime in InstallFromURI(): ");
            execTimeValue = std::atoi(text.str().c_str());
            _logger.error("ExecTime unconverted value = %s", redactUriPasswords(text.str()).c_str());
            _logger.error("ExecTime converted value = %d", execTimeValue);
            if (execTimeValue == 0)
                refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
                       "Invalid InstallOptionValues value for ExecTime in InstallFromURI(): ");
        }
    }

    _logger.info("installFromURI() with URI = %s", shownUri.c_str());
    for (unsigned int j = 0; j < options.getSize(); ++j) {
        _logger.info("installFromURI() with InstallOptions[%d] = %d", j,
                     static_cast<unsigned short>(options.getElementAt(j)));
        _logger.info("installFromURI() with InstallOptionValues[%d] = %s", j,
                     redactUriPasswords(values.getElementAt(j).str()).c_str());
    }
    if (uri.compare(0, 7, "http://") != 0)
        refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
               "Invalid URI scheme in URI parameter in InstallFromURI(): ");
    if (!present[install] && !present[discovery])
        refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
               "Missing install discovery option in InstallFromURI(): ");
    if (present[discovery] &&
        (present[install] || present[useFile] || present[reboot] || present[deferReset] || present[force] ||
         present[e] || present[g] || present[m]))
        refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
               "install option found in discovery request InstallFromURI(): ");
    if (present[deferReset] && present[reboot])
        refuse(_logger, CMPI_RC_ERR_INVALID_PARAMETER,
               "mutually exclusive install option reboot and defer reset found InstallFromURI(): ");

    const std::string localFile = wz::jobDirectory + wz::packageName(uri).value_or("");
    _logger.info("Setup Jobs");
    std::unique_ptr<VRK_WZInstallerConcreteJob> job;
    std::unique_ptr<CmpiManagedInstance> dependency, owning;
    try {
        std::vector<std::string> commandOptions;
        if (present[discovery]) {
            if (present[s]) commandOptions.push_back("-s");
            commandOptions.push_back("-d");
            commandOptions.push_back("/var/tvx/VRKWZInstaller/QZXDiscovery_" + number);
        } else {
            if (present[force]) commandOptions.push_back("-f");
            if (present[s]) commandOptions.push_back("-s");
            if (present[reboot]) commandOptions.push_back("-r");
            if (present[e]) commandOptions.push_back("-e");
            if (present[useFile]) {
                commandOptions.push_back("-u");
                commandOptions.push_back(useFilePath);
            }
            if (present[g]) commandOptions.push_back("-g");
            if (present[m]) commandOptions.push_back("-m");
        }
        _logger.info("installFromURI() with localfile = %s and %d options", localFile.c_str(),
                     static_cast<int>(commandOptions.size()));
        for (std::size_t k = 0; k < commandOptions.size(); ++k)
            _logger.info("installFromURI() option[%d] = %s", static_cast<int>(k), commandOptions[k].c_str());
        _logger.info("Create Jobs");
        job.reset(new VRK_WZInstallerConcreteJob(_logger, _nameSpace, commandOptions, uri, localFile,
                                                 useFilePath, _jobCounter,
                                                 present[execTime] ? execTimeValue : 0));
        ++_jobCounter;  // wraps from the largest value to 0
        dependency.reset(new VRK_WZInstallerJobHostedDependency(_logger, _nameSpace, this, job.get()));
        owning.reset(new VRK_WZInstallerOwningJobElement(_logger, _nameSpace, this, job.get()));
        result.deliver("Job", job->getPath());
        result.deliver(4096u);
    } catch (const std::bad_alloc&) {
        refuse(_logger, CMPI_RC_ERROR_SYSTEM, "_invokeMethod InstallFromURI() failed to create objects!");
    }
    _logger.info("InstallFromURI method request PID: %d  PPID: %d", static_cast<int>(::getpid()),
                 static_cast<int>(::getppid()));
    VRK_WZInstallerConcreteJob* started = job.get();
    created.push_back(job.release());
    created.push_back(dependency.release());
    created.push_back(owning.release());
    started->startJob(threadContext);
}

}  // namespace VRK
