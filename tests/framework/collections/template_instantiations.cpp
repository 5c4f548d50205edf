// Every member of the collection templates is compiled here, so a member that no test happens to call still has to
// build.

#include <string>

#include "engine/base/value.h"
#include "framework/collections/adapters.h"
#include "framework/collections/caches.h"
#include "framework/collections/circular_buffer.h"
#include "framework/collections/dynamic_array.h"
#include "framework/collections/serializable_containers.h"

template class Norvane::SerializableDict<std::string, int>;
// SortByKeysAscending is among the members built here, so the key type has to have an order.
template class Norvane::Serialization::SerializableDictionary<std::string, int>;

// C++ allows one explicit instantiation per set of arguments in a program, so repeating one of
// these in another source would break that rule.
template class Norvane::Collections::DynamicArray<std::string>;
template class Norvane::CircularBuffer<std::string>;

template class Norvane::Collections::StrongCache<std::string, std::string>;
template class Norvane::Collections::WeakCache<std::string, std::string>;
template class Norvane::Collections::RAMCache<int, std::string>;

template class Norvane::Collections::CollectionAdapter<std::string, Norvane::Value>;
template class Norvane::Collections::ListAdapter<std::string, Norvane::Value>;
// The reverse of the line above: stored values have to convert to strings on reading and back on
// writing.
template class Norvane::Collections::ListAdapter<Norvane::Value, std::string>;
template class Norvane::Collections::ListProxy<Norvane::Value, Norvane::Value>;
// The int values cover a stored type that the dictionary adapter tests, which store strings, do
// not use.
template class Norvane::Collections::DictionaryAdapter<std::string, Norvane::Value, int, Norvane::Value>;
