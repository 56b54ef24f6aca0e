/*
 * Empty bodies: the base holder has nothing to set up or collect.
 */
#include "DataBuffer.h"

namespace Common {

DataBuffer::DataBuffer() {}
DataBuffer::~DataBuffer() {}
void DataBuffer::sync() {}

}  // namespace Common
