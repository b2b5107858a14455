// The fast load and analysis paths against the reference algorithms they replaced: generated
// meshes with every kind of flaw must give the same store, field by field and byte for byte in
// the saved files, on one thread and on two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "analysis/mass_properties.h"
#include "analysis/point_search.h"
#include "analysis/raw_corners.h"
#include "analysis/reference/reference_analysis.h"
#include "analysis/topology.h"
#include "support/mesh_shapes.h"
#include "support/store_compare.h"
#include "support/store_fixture.h"
#include "transform/model_resort.h"

namespace faltrix {
namespace {

using test::Facet;

// The product's shareRawCorners takes no count, while the reference one gets the raw corner count
// explicitly. Both then build topology and mesh labels.
void loadWithProduct(CFaltrixDoc& doc, const std::vector<Facet>& facets) {
  const std::vector<Point3f> raw = test::placeRawCorners(doc, facets);
  shareRawCorners(doc, raw.data());
  analyseGeometry(doc);
  labelMeshes(doc);
}

void loadWithReference(CFaltrixDoc& doc, const std::vector<Facet>& facets) {
  const std::vector<Point3f> raw = test::placeRawCorners(doc, facets);
  reference::shareRawCorners(doc, raw.data(), static_cast<int32_t>(raw.size()));
  reference::analyseGeometry(doc);
  reference::labelMeshes(doc);
}

// A weld renumbers points and drops triangles, so topology and labels are rebuilt afterwards, in
// the same order on both paths.
void weldWithProduct(CFaltrixDoc& doc) {
  weldPoints(doc);
  analyseGeometry(doc);
  labelMeshes(doc);
}

void weldWithReference(CFaltrixDoc& doc) {
  reference::weldPoints(doc);
  reference::analyseGeometry(doc);
  reference::labelMeshes(doc);
}

// One store per path. setThreads gives both the same processorCount, so every comparison is like
// for like.
struct Stores {
  std::unique_ptr<CFaltrixDoc> product = std::make_unique<CFaltrixDoc>();
  std::unique_ptr<CFaltrixDoc> reference = std::make_unique<CFaltrixDoc>();
  void setThreads(int32_t processors) {
    product->processorCount = reference->processorCount = processors;
  }
};

struct NamedMesh {
  std::string name;
  std::vector<Facet> facets;
};

// Three flawed tori side by side: meshes that each pair their own -2 edges.
std::vector<Facet> flawedMeshesApart() {
  std::vector<Facet> facets;
  for (uint32_t seed : {11u, 12u, 13u}) {
    for (Facet facet : test::flawedMesh({130, 80, 1.0f, 0.0f, seed})) {
      // Seeds 11, 12 and 13 move by 0, 100 and 200 in x.
      for (Point3f& corner : facet.corners) corner[0] += 100.0f * float(seed - 11u);
      facets.push_back(facet);
    }
  }
  return facets;
}

std::vector<NamedMesh> flawedMeshes() {
  using test::flawedMesh;
  return {
      {"small", flawedMesh({12, 8, 1.0f, 0.0f, 1})},
      {"grid of equal coordinates", flawedMesh({40, 30, 1.0f, 0.25f, 2})},
      {"coarse grid", flawedMesh({30, 20, 1.0f, 1.0f, 3})},
      {"tiny coordinates", flawedMesh({24, 16, 1e-30f, 0.0f, 4})},
      {"subnormal grid", flawedMesh({24, 16, 1e-39f, 0.5f, 5})},
      {"huge coordinates", flawedMesh({24, 16, 1e30f, 0.0f, 6})},
      // Above the two-thread thresholds of every pass.
      {"two-thread size", flawedMesh({220, 130, 3.0f, 0.0f, 7})},
      {"two-thread grid", flawedMesh({220, 130, 1.0f, 0.125f, 8})},
      {"three meshes apart", flawedMeshesApart()},
      {"fan around a point", test::fanFacets(3'000)},
      {"one box for all", test::sharedBoxFacets(3'000)},
      {"one plane x = 0", test::planeGridFacets(40)},
  };
}

TEST(ReferenceDifferential, LoadGivesTheReferenceStore) {
  for (const auto& [name, facets] : flawedMeshes()) {
    for (int32_t processors : {1, 2}) {
      SCOPED_TRACE(name + ", processors " + std::to_string(processors));
      Stores stores;
      stores.setThreads(processors);
      loadWithProduct(*stores.product, facets);
      loadWithReference(*stores.reference, facets);
      // An empty string from storeDifferences means every compared field matched.
      EXPECT_EQ(test::storeDifferences(*stores.product, *stores.reference), "");
    }
  }
}

// More than 50,000 distinct corners: the two threads number the sorted corners half each. Moved
// away from the origin, the mesh has no +0.0 and −0.0 in equal places, which only the full sort
// numbers right; in place, it has.
TEST(ReferenceDifferential, LoadOfManyPointsGivesTheReferenceStore) {
  for (const float shift : {1000.0f, 0.0f}) {
    std::vector<Facet> facets = test::flawedMesh({330, 170, 1.0f, 0.125f, 11});
    for (Facet& facet : facets) {
      for (Point3f& corner : facet.corners) {
        for (float& c : corner) c += shift;
      }
    }
    for (int32_t processors : {1, 2}) {
      SCOPED_TRACE("shift " + std::to_string(shift) + ", processors " + std::to_string(processors));
      Stores stores;
      stores.setThreads(processors);
      loadWithProduct(*stores.product, facets);
      loadWithReference(*stores.reference, facets);
      // Guards that the mesh really reaches the count where the two threads split the corner
      // numbering.
      EXPECT_GT(stores.product->pointCount, 50'000);
      EXPECT_EQ(test::storeDifferences(*stores.product, *stores.reference), "");
    }
  }
}

TEST(ReferenceDifferential, WeldGivesTheReferenceStore) {
  struct Weld {
    float tolerance;
    bool removeDuplicates;
  };
  // Tolerance 0 joins only equal points. 0.3 and 2.0 are scaled to a 30th of the x extent, which
  // is 1% and about 6.7% of it. Duplicate removal is switched on and off across the cases.
  const Weld welds[] = {{0.0f, true}, {0.3f, false}, {2.0f, true}};
  for (const auto& [name, facets] : flawedMeshes()) {
    for (int32_t processors : {1, 2}) {
      for (const Weld& weld : welds) {
        SCOPED_TRACE(name + ", processors " + std::to_string(processors) + ", tolerance " +
                     std::to_string(weld.tolerance));
        Stores stores;
        stores.setThreads(processors);
        for (CFaltrixDoc* doc : {stores.product.get(), stores.reference.get()}) {
          // Both stores load through the reference, so they start equal and only the weld path
          // differs.
          loadWithReference(*doc, facets);
          // Relative to the model's size, so that tiny and huge models weld alike.
          const float size = doc->boundsMax[0] - doc->boundsMin[0];
          // A flat model in x, such as the plane x = 0, has zero extent, and the factor 1 is used
          // instead of 0.
          doc->pointTolerance = weld.tolerance * (size > 0 ? size / 30 : 1.0f);
          doc->removeDuplicates = weld.removeDuplicates;
        }
        weldWithProduct(*stores.product);
        weldWithReference(*stores.reference);
        EXPECT_EQ(test::storeDifferences(*stores.product, *stores.reference), "");
      }
    }
  }
}

TEST(ReferenceDifferential, ResortAfterATurnGivesTheReferenceStore) {
  for (const auto& [name, facets] : flawedMeshes()) {
    for (int32_t processors : {1, 2}) {
      SCOPED_TRACE(name + ", processors " + std::to_string(processors));
      Stores stores;
      stores.setThreads(processors);
      for (CFaltrixDoc* doc : {stores.product.get(), stores.reference.get()}) {
        loadWithReference(*doc, facets);
        // A turn by 30 degrees about z, rounded to floats, and a mirror in x.
        for (int32_t i = 0; i < doc->pointCount; ++i) {
          Point3f& p = doc->points[i];
          const double x = p[0], y = p[1];
          p = {-float(x * 0.8660254037844387 - y * 0.5), float(x * 0.5 + y * 0.8660254037844387),
               p[2]};
        }
        // The product's resortPoints runs on both stores, so only the triangle re-sort differs.
        resortPoints(*doc);
      }
      resortTriangles(*stores.product);
      reference::resortTriangles(*stores.reference);
      EXPECT_EQ(test::storeDifferences(*stores.product, *stores.reference), "");
    }
  }
}

std::string massDifferences(const MassProperties& a, const MassProperties& b) {
  // Bytes, not ==: equal NaN bits match, while +0.0 and -0.0 do not. The result lists each
  // differing field after a space, or is empty.
  const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  std::string differences;
  if (a.openReason != b.openReason) differences += " open reason";
  if (!same(a.area, b.area)) differences += " area";
  if (!same(a.volume, b.volume)) differences += " volume";
  for (int i = 0; i < 3; ++i) {
    if (!same(a.centroid[i], b.centroid[i])) differences += " centroid " + std::to_string(i);
  }
  return differences;
}

// Bit for bit, also with hidden triangles among the visible ones and a model far from the origin.
TEST(ReferenceDifferential, MassPropertiesAreTheReferenceBits) {
  std::vector<NamedMesh> meshes = flawedMeshes();
  meshes.push_back({"closed torus", test::torusFacets(300, 100)});
  // Moved 1e5 along x. The reference sums corners relative to the box centre, and here that offset
  // is large.
  meshes.push_back({"torus far away", test::torusFacets(300, 100)});
  for (Facet& facet : meshes.back().facets) {
    for (Point3f& corner : facet.corners) corner[0] += 1e5f;
  }
  for (const auto& [name, facets] : meshes) {
    for (int32_t hiddenEvery : {0, 7}) {
      SCOPED_TRACE(name + ", every " + std::to_string(hiddenEvery) + "th hidden");
      const auto owner = std::make_unique<CFaltrixDoc>();
      CFaltrixDoc& doc = *owner;
      doc.processorCount = 2;
      loadWithProduct(doc, facets);
      // showAll first. With hiddenEvery 7, triangles 0, 7, 14, … are then hidden and drop out of
      // both sums.
      doc.showAll();
      if (hiddenEvery > 0) {
        for (int32_t t = 0; t < doc.triangleCount; t += hiddenEvery) doc.triangleVisible[t] = 0;
      }
      EXPECT_EQ(massDifferences(computeMassProperties(doc), reference::computeMassProperties(doc)),
                "");
    }
  }
}

// NaN and infinite corners need not give the reference's store, but the same store every time.
TEST(ReferenceDifferential, NonFiniteCornersGiveOneStoreOnOneThreadAndTwo) {
  std::vector<Facet> facets = test::flawedMesh({220, 130, 1.0f, 0.25f, 9});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float odd[] = {nan, -nan, inf, -inf};
  // Every 997th facet gets one odd value at corner t % 3, axis t % 2, cycling NaN, -NaN, +inf,
  // -inf. For t = 997: corner 1, axis 1, -NaN.
  for (std::size_t t = 0; t < facets.size(); t += 997) {
    facets[t].corners[t % 3][t % 2] = odd[(t / 997) % 4];
  }
  std::unique_ptr<CFaltrixDoc> docs[2] = {std::make_unique<CFaltrixDoc>(),
                                          std::make_unique<CFaltrixDoc>()};
  for (int i = 0; i < 2; ++i) {
    docs[i]->processorCount = i + 1;
    loadWithProduct(*docs[i], facets);
  }
  // The product on one thread against the product on two. The reference is not involved here.
  EXPECT_EQ(test::storeDifferences(*docs[0], *docs[1]), "");
}

}  // namespace
}  // namespace faltrix
